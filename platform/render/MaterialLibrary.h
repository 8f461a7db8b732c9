#pragma once
// Named, shared materials. A material lives as long as the library and keeps its address, so
// the handle (or the pointer get() gives) stays good; the scene layer sets properties through it.
#include "platform/core/Result.h"
#include "platform/render/Handle.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sq {

class MaterialLibrary {
public:
    // A new material called `name` (unique, not empty).
    Status create(std::string name, MaterialKind kind, MaterialHandle* handle);

    // The material called `name`, or an empty handle.
    MaterialHandle find(std::string_view name) const;

    // The material behind `handle`, or nullptr for an empty or unknown handle.
    Material* get(MaterialHandle handle);
    const Material* get(MaterialHandle handle) const;

    uint32_t materialCount() const { return static_cast<uint32_t>(materials_.size()); }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<std::unique_ptr<Material>> materials_;
    std::unordered_map<std::string, MaterialHandle, NameHash, std::equal_to<>> byName_;
};

} // namespace sq
