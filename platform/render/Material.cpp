/*
 * Holds a material's properties: five names have their own members, and the rest go into one map
 * per value type. Setters and getters test the same fixed names before touching a map, so a new
 * fixed slot must be added to both sides. The types do not share names: a float stored under
 * "_Color" leaves the base colour alone.
 */
#include "platform/render/Material.h"

#include <array>

namespace sq {

namespace {

// Entries must stay in enum order, because materialKindName uses the kind's value as an index. A
// new kind also needs the array size and the failure text below extended.
constexpr std::array<std::pair<std::string_view, MaterialKind>, 5> kKindNames = {{
    {"lit", MaterialKind::Lit},
    {"unlit", MaterialKind::Unlit},
    {"transparent", MaterialKind::Transparent},
    {"water", MaterialKind::Water},
    {"liquidMix", MaterialKind::LiquidMix},
}};

// Stores `value` under `name` in place when it is there already, so steady updates do not allocate.
template <class Map, class T> void store(Map& map, std::string_view name, T value) {
    // The lookup takes the string_view directly through the transparent hash; a std::string is
    // built only on first insertion.
    if (const auto found = map.find(name); found != map.end()) {
        found->second = value;
    } else {
        map.emplace(std::string(name), value);
    }
}

} // namespace

// Matches exactly, including case. `kind` must not be null and is left untouched on failure.
Status materialKindFromName(std::string_view name, MaterialKind* kind) {
    for (const auto& [kindName, value] : kKindNames) {
        if (kindName == name) {
            *kind = value;
            return Status::success();
        }
    }
    return Status::failure("unknown material kind \"" + std::string(name) +
                           "\": use lit, unlit, transparent, water or liquidMix");
}

std::string_view materialKindName(MaterialKind kind) {
    return kKindNames[static_cast<size_t>(kind)].first;
}

Material::Material(MaterialKind kind) : kind_(kind) {
    if (kind == MaterialKind::Water) {
        // Other kinds keep the default of Color itself.
        baseColor_ = Color{0.27f, 0.6f, 0.93f, 0.7f};
    }
}

void Material::setColor(std::string_view name, Color value) {
    if (name == kColor) {
        baseColor_ = value;
    } else if (name == kLiquidTint) {
        liquidTint_ = value;
    } else {
        store(colors_, name, value);
    }
}

void Material::setFloat(std::string_view name, float value) {
    if (name == kWaveSpeed) {
        waveSpeed_ = value;
    } else if (name == kGradientNoise) {
        gradientNoise_ = value;
    } else {
        store(floats_, name, value);
    }
}

void Material::setTexture(std::string_view name, TextureHandle value) {
    if (name == kMainTexture) {
        mainTexture_ = value;
    } else {
        store(textures_, name, value);
    }
}

// `fallback` serves mapped names only; the two fixed colours return their slot even if it was
// never set.
Color Material::color(std::string_view name, Color fallback) const {
    if (name == kColor) {
        return baseColor_;
    }
    if (name == kLiquidTint) {
        return liquidTint_;
    }
    const auto found = colors_.find(name);
    return found == colors_.end() ? fallback : found->second;
}

float Material::getFloat(std::string_view name, float fallback) const {
    if (name == kWaveSpeed) {
        return waveSpeed_;
    }
    if (name == kGradientNoise) {
        return gradientNoise_;
    }
    const auto found = floats_.find(name);
    return found == floats_.end() ? fallback : found->second;
}

TextureHandle Material::texture(std::string_view name) const {
    if (name == kMainTexture) {
        return mainTexture_;
    }
    const auto found = textures_.find(name);
    return found == textures_.end() ? TextureHandle{} : found->second;
}

} // namespace sq
