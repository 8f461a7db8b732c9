#pragma once
// Render textures by name: a camera draws into one (its targetTexture), materials show it (their
// "renderTexture"). The first use of a name makes the texture; it lives for the whole run.
#include "platform/core/Math.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/StringMap.h"

#include <string_view>

namespace sq {

class RenderTextures {
public:
    static constexpr int kDefaultSize = 512;

    explicit RenderTextures(TextureLibrary& textures) : textures_(textures) {}

    // The render texture called `name` (kDefaultSize square when it is new); empty for "".
    TextureHandle get(std::string_view name);
    // Its size in pixels, (0, 0) for an empty handle.
    Vec2 size(TextureHandle handle) const;

private:
    TextureLibrary& textures_;
    StringMap<TextureHandle> byName_;
};

} // namespace sq
