/*
 * Resolves a mesh name to the renderer's triangles, taking the name from the field or else from
 * the object's MeshRenderer. Each way this can fail returns its own message, which build() logs
 * with the object's path.
 */
#include "platform/physics/scene/MeshCollider.h"

#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace sq {

void MeshCollider::describe(ClassBuilder<MeshCollider>& builder) {
    builder.field("mesh", &MeshCollider::mesh, checkOptionalName);
    describeCollider(builder);
}

Status MeshCollider::describeShape(ColliderShape& out) const {
    // The mesh by name, else the one the object draws
    std::string name = mesh;
    if (name.empty()) {
        const MeshRenderer* renderer = object().getComponent<MeshRenderer>();
        if (renderer == nullptr) {
            return Status::failure("MeshCollider.mesh is empty and the object has no MeshRenderer: name a "
                                   "mesh or add a MeshRenderer");
        }
        // Read only while the collider is built: if the renderer's mesh changes later, the
        // collider keeps the old triangles until rebuild().
        name = renderer->mesh;
    }
    RenderSystem* render = engine().facility<RenderSystem>();
    if (render == nullptr) {
        return Status::failure("MeshCollider.mesh \"" + name +
                               "\": no renderer meshes in this run; install the renderer before physics");
    }
    // A name the renderer does not know ends as null data, as does an empty name taken from the
    // MeshRenderer.
    const MeshData* data = render->assets().meshes.get(render->assets().meshes.find(name));
    if (data == nullptr) {
        return Status::failure(
            "MeshCollider.mesh \"" + name +
            "\" is neither a primitive (box, sphere, cylinder, capsule, cone, plane, torus, "
            "roundedBox) nor a content mesh");
    }
    out = MeshShape{data->positions, data->indices};
    return Status::success();
}

} // namespace sq
