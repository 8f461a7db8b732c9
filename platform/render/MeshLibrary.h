#pragma once
// Every mesh a frame can draw, by handle. Starts with the primitives under their names
// "box", "sphere", "cylinder", "capsule", "cone", "plane", "torus" and "roundedBox"; content
// adds its own meshes from data. Meshes are never removed, so the backend uploads each one once,
// in the order they were added (meshCount() grows, entries never change).
#include "platform/core/Result.h"
#include "platform/render/Handle.h"
#include "platform/render/MeshData.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sq {

class MeshLibrary {
public:
    MeshLibrary();

    // Adds `data` under `name`; fails on a name already taken or a mesh that does not validate.
    Status add(std::string name, MeshData data, MeshHandle* handle = nullptr);

    // The mesh called `name`, or an empty handle.
    MeshHandle find(std::string_view name) const;

    // The data behind `handle`, or nullptr for an empty or unknown handle.
    const MeshData* get(MeshHandle handle) const;
    const std::string& name(MeshHandle handle) const;

    uint32_t meshCount() const { return static_cast<uint32_t>(meshes_.size()); }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<MeshData> meshes_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, MeshHandle, NameHash, std::equal_to<>> byName_;
};

} // namespace sq
