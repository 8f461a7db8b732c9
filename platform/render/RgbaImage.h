#pragma once
// A picture in memory: RGBA8, rows from the top down, tightly packed.
#include <cstdint>
#include <vector>

namespace sq {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    const uint8_t* at(int x, int y) const {
        return pixels.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

} // namespace sq
