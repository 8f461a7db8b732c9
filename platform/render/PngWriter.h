#pragma once
// Writes pictures as PNG files (screenshots, test output).
#include "platform/core/Result.h"
#include "platform/render/RgbaImage.h"

#include <string>

namespace sq {

class PngWriter {
public:
    static Status write(const std::string& path, const RgbaImage& image);
};

} // namespace sq
