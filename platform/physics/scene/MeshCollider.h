#pragma once
// A collider made of a mesh's triangles (only its surface collides: a shape wholly inside a closed
// mesh does not touch it, and two mesh colliders never touch each other). The triangles come from
// the renderer's meshes, so installRender must come before the scene is built.
//
// Content class "MeshCollider", fields:
//   mesh       a primitive ("box", "sphere", "cylinder", "capsule", "cone", "plane", "torus",
//              "roundedBox") or a content mesh; "" takes the mesh of the object's MeshRenderer ("")
//   isTrigger  (false)
// The object's scale applies whole, mirroring included.
#include "platform/physics/scene/Collider.h"

#include <string>

namespace sq {

class MeshCollider final : public Collider {
public:
    static void describe(ClassBuilder<MeshCollider>& builder);

    std::string mesh;

protected:
    Status describeShape(ColliderShape& out) const override;
};

} // namespace sq
