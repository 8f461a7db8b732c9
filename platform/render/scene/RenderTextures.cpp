/*
 * Finds a texture by name in a map and creates a square target on a miss, so each one keeps the
 * size the screen gave it at first use, even if the window is resized later.
 */
#include "platform/render/scene/RenderTextures.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sq {

// The lower clamp keeps the side at 96 (768 / 8) even for a 0 x 0 screen; 720 x 1280 gives 768 *
// 2/3 = 512, where the cap takes over.
int RenderTextures::side(Vec2 screen) {
    // The interface's scale of the 1080 x 1920 reference
    const float scale = std::clamp(std::max(screen.x / 1080.0f, screen.y / 1920.0f), 1.0f / 8.0f, 1.0f);
    return std::min(kLargestSize, static_cast<int>(std::lround(static_cast<float>(kReferenceSize) * scale)));
}

TextureHandle RenderTextures::get(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    if (const auto found = byName_.find(name); found != byName_.end()) {
        return found->second;
    }
    TextureHandle created;
    const int size = side(input_.screenSize());
    [[maybe_unused]] const Status status = textures_.createRenderTarget(size, size, &created);
    byName_.emplace(std::string(name), created);
    return created;
}

Vec2 RenderTextures::size(TextureHandle handle) const {
    const TextureLibrary::Entry* entry = textures_.get(handle);
    return entry == nullptr ? Vec2(0.0f)
                            : Vec2(static_cast<float>(entry->width), static_cast<float>(entry->height));
}

} // namespace sq
