#pragma once
// A CPU picture the renderer uploads as a texture: RGBA8, straight (not premultiplied) alpha,
// rows stored top row first. The renderer flips rows if its texture origin is the bottom.
#include <cstdint>
#include <vector>

namespace sq {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    bool empty() const { return width == 0 || height == 0; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

} // namespace sq
