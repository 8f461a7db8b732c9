#pragma once
// A reference by name to a shared asset of the content (a template, a material, a clip, an
// animation set, a picture). The content checks the name when the field is read, so a reference
// that exists in a running scene names an asset that is there. Add a kind here, add its folder to
// ContentLibrary::kindFolder too.
#include <cstddef>
#include <string>

namespace sq {

enum class AssetKind { Template, Material, Clip, AnimationSet, Picture, Particles };
inline constexpr std::size_t kAssetKindCount = 6;

template <AssetKind K> struct AssetRef {
    std::string name;

    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef&) const = default;
};

using TemplateRef = AssetRef<AssetKind::Template>;
using MaterialRef = AssetRef<AssetKind::Material>;
using ClipRef = AssetRef<AssetKind::Clip>;
using AnimationSetRef = AssetRef<AssetKind::AnimationSet>;
using PictureRef = AssetRef<AssetKind::Picture>;

} // namespace sq
