#pragma once
// Render textures by name: a camera draws into one (its targetTexture), materials show it (their
// "renderTexture"). The first use of a name makes the texture; it lives for the whole run.
//
// A render texture is a square of about the pixels the screen shows it at: kReferenceSize at the
// 1080 x 1920 reference (a mirror's glass is about that tall there), scaled with the screen as the
// interface's pictures are, and at most kLargestSize. Every pixel of it is drawn each frame, so a
// smaller window draws fewer (384 in the 540 x 960 window) where more would not be seen.
#include "platform/core/Math.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/StringMap.h"

#include <string_view>

namespace sq {

class Input;

class RenderTextures {
public:
    static constexpr int kReferenceSize = 768;
    static constexpr int kLargestSize = 512;

    // `input` gives the screen's size when a texture is made; it must outlive this.
    RenderTextures(TextureLibrary& textures, const Input& input) : textures_(textures), input_(input) {}

    // The render texture called `name` (made at the side() of the screen then when it is new);
    // empty for "".
    TextureHandle get(std::string_view name);
    // The side of a render texture made on a screen of this size.
    static int side(Vec2 screen);
    // Its size in pixels, (0, 0) for an empty handle.
    Vec2 size(TextureHandle handle) const;

private:
    TextureLibrary& textures_;
    const Input& input_;
    StringMap<TextureHandle> byName_;
};

} // namespace sq
