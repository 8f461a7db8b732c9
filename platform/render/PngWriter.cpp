#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

namespace sq {

Status PngWriter::write(const std::string& path, const RgbaImage& image) {
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        return Status::failure("cannot write " + path + ": the picture is " + std::to_string(image.width) +
                               "x" + std::to_string(image.height) + " with " +
                               std::to_string(image.pixels.size()) +
                               " bytes; it needs width * height * 4 bytes");
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        return Status::failure("cannot write " + path + ": check that its folder exists and is writable");
    }
    return Status::success();
}

} // namespace sq
