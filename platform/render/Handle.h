#pragma once
// Handles to render assets: a 1-based index into the owning library, 0 for none.
// Assets live as long as their library, so a handle never dangles; an empty or unknown handle
// draws nothing.
#include <cstdint>

namespace sq {

template <class Tag> struct Handle {
    uint32_t id = 0;

    bool valid() const { return id != 0; }
    uint32_t index() const { return id - 1; }
    bool operator==(const Handle&) const = default;
    static Handle fromIndex(uint32_t index) { return Handle{index + 1}; }
};

using MeshHandle = Handle<struct MeshTag>;
using MaterialHandle = Handle<struct MaterialTag>;
using TextureHandle = Handle<struct TextureTag>;

} // namespace sq
