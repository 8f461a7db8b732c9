/*
 * Stores meshes in a vector and hands out their positions as handles, with a parallel vector of
 * names and a map from name to handle. An add passes its checks before it touches any of the
 * three, so they stay in step and a failed add changes nothing. Lookups by handle check the range
 * and give an empty result instead of failing.
 */
#include "platform/render/MeshLibrary.h"

#include <cassert>

namespace sq {

MeshLibrary::MeshLibrary() {
    // The plane is subdivided so that water can ripple it.
    const std::pair<const char*, MeshData> primitives[] = {
        {"box", MeshData::box()},           {"sphere", MeshData::sphere()},
        {"cylinder", MeshData::cylinder()}, {"capsule", MeshData::capsule()},
        {"cone", MeshData::cone()},         {"plane", MeshData::plane(16)},
        {"torus", MeshData::torus()},       {"roundedBox", MeshData::roundedBox()},
    };
    for (const auto& [name, data] : primitives) {
        // The add stands outside the assert because NDEBUG builds drop the assert's whole
        // expression, which would leave the library empty.
        [[maybe_unused]] const Status added = add(name, data);
        assert(added.ok() && "a built-in primitive failed to validate: fix its generator in MeshData.cpp");
    }
}

Status MeshLibrary::add(std::string name, MeshData data, MeshHandle* handle) {
    if (name.empty()) {
        return Status::failure("mesh has no name: give every mesh a unique name");
    }
    if (byName_.contains(name)) {
        return Status::failure("mesh \"" + name + "\" already exists: give each mesh a unique name");
    }
    if (const Status valid = data.validate(); !valid.ok()) {
        return Status::failure("mesh \"" + name + "\": " + valid.error);
    }
    // Taken before the push, the size is the new mesh's index: after the eight primitives, the
    // next mesh gets index 8.
    const MeshHandle added = MeshHandle::fromIndex(static_cast<uint32_t>(meshes_.size()));
    meshes_.push_back(std::move(data));
    // Copied here because the next line moves the string into the map.
    names_.push_back(name);
    byName_.emplace(std::move(name), added);
    if (handle != nullptr) {
        *handle = added;
    }
    return Status::success();
}

MeshHandle MeshLibrary::find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? MeshHandle{} : found->second;
}

const MeshData* MeshLibrary::get(MeshHandle handle) const {
    // The pointer leads into the vector, so a later add may invalidate it.
    return handle.valid() && handle.index() < meshes_.size() ? &meshes_[handle.index()] : nullptr;
}

const std::string& MeshLibrary::name(MeshHandle handle) const {
    static const std::string none;
    return handle.valid() && handle.index() < names_.size() ? names_[handle.index()] : none;
}

} // namespace sq
