/*
 * Keeps materials in creation order and finds them by name or handle. create extends the vector
 * and the name map together and nothing here removes an entry, so a handle's index remains its
 * material's position.
 */
#include "platform/render/MaterialLibrary.h"

namespace sq {

Status MaterialLibrary::create(std::string name, MaterialKind kind, MaterialHandle* handle) {
    if (name.empty()) {
        return Status::failure("material has no name: give every material a unique name");
    }
    if (byName_.contains(name)) {
        return Status::failure("material \"" + name + "\" already exists: give each material a unique name");
    }
    // Must come before push_back, while the count still equals the new material's index: the first
    // gets index 0, id 1.
    const MaterialHandle created = MaterialHandle::fromIndex(materialCount());
    materials_.push_back(std::make_unique<Material>(kind));
    byName_.emplace(std::move(name), created);
    if (handle != nullptr) {
        *handle = created;
    }
    return Status::success();
}

MaterialHandle MaterialLibrary::find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? MaterialHandle{} : found->second;
}

Material* MaterialLibrary::get(MaterialHandle handle) {
    // Rejects the empty handle, whose index() wraps round to the largest uint32_t, and ids beyond
    // the last material.
    return handle.valid() && handle.index() < materials_.size() ? materials_[handle.index()].get() : nullptr;
}

const Material* MaterialLibrary::get(MaterialHandle handle) const {
    return handle.valid() && handle.index() < materials_.size() ? materials_[handle.index()].get() : nullptr;
}

} // namespace sq
