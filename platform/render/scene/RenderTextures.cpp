#include "platform/render/scene/RenderTextures.h"

#include <string>

namespace sq {

TextureHandle RenderTextures::get(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    if (const auto found = byName_.find(name); found != byName_.end()) {
        return found->second;
    }
    TextureHandle created;
    [[maybe_unused]] const Status status = textures_.createRenderTarget(kDefaultSize, kDefaultSize, &created);
    byName_.emplace(std::string(name), created);
    return created;
}

Vec2 RenderTextures::size(TextureHandle handle) const {
    const TextureLibrary::Entry* entry = textures_.get(handle);
    return entry == nullptr ? Vec2(0.0f)
                            : Vec2(static_cast<float>(entry->width), static_cast<float>(entry->height));
}

} // namespace sq
