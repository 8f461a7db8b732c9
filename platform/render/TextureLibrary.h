#pragma once
// Textures by handle: pictures from RGBA8 buffers (made on the CPU by others: pictures, font
// atlases) and render targets that a second camera draws into.
// The backend uploads a texture when its revision moves past the one it holds; changeCount()
// moves whenever any texture is added or replaced, so an unchanged library costs one compare.
//
// A picture may also be given as its size and a painter (createPainted): a run that draws nothing
// (headless) then pays for its pixels only if something asks for them (pixels()).
#include "platform/core/Result.h"
#include "platform/render/Handle.h"
#include "platform/render/RgbaImage.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace sq {

class TextureLibrary {
public:
    static constexpr int kMaxSize = 8192;

    // Fills `rgba` with width * height * 4 bytes, rows from the top.
    using Painter = std::function<void(std::vector<uint8_t>& rgba)>;

    struct Entry {
        RgbaImage image;           // empty for a render target, once releasePixels() has run and
                                   // until a painted picture's pixels are asked for
        int width = 0, height = 0; // of the picture or the render target
        bool renderTarget = false;
        bool mipmaps = false; // for pictures drawn smaller than they are (on models, far away)
        uint64_t revision = 0;
        Painter painter; // a painted picture's, until it has painted
    };

    // A texture from `rgba` (width * height * 4 bytes, rows from the top). Mipmaps cost a third
    // more memory and their making at upload: ask for them only where the picture is drawn smaller
    // than it is painted.
    Status create(int width, int height, std::span<const uint8_t> rgba, TextureHandle* handle,
                  bool mipmaps = false);
    // The same, keeping `rgba` itself instead of a copy (a start makes megabytes of them).
    Status createFrom(int width, int height, std::vector<uint8_t>&& rgba, TextureHandle* handle,
                      bool mipmaps = false);
    // A picture of that size whose pixels `paint` makes when they are first asked for (pixels()).
    // A painter that gives the wrong number of bytes leaves the picture transparent.
    Status createPainted(int width, int height, Painter paint, TextureHandle* handle, bool mipmaps = false);
    // Replaces a picture's pixels (and size); render targets cannot be replaced.
    Status update(TextureHandle handle, int width, int height, std::span<const uint8_t> rgba);
    // A texture that a camera of the frame draws into and materials then show.
    Status createRenderTarget(int width, int height, TextureHandle* handle);

    // Frees the pixels of every picture: for a backend that has uploaded them all and draws from its
    // own copies. Sizes and revisions stay; pictures set afterwards keep theirs until the next call.
    void releasePixels();

    const Entry* get(TextureHandle handle) const;
    // A picture's pixels, painted now if they were left to paint; empty for a render target or an
    // unknown handle.
    const RgbaImage& pixels(TextureHandle handle);
    uint32_t textureCount() const { return static_cast<uint32_t>(entries_.size()); }
    uint64_t changeCount() const { return changeCount_; }

private:
    std::vector<Entry> entries_;
    uint64_t changeCount_ = 0;
    uint64_t releasedAtChange_ = 0;
};

} // namespace sq
