/*
 * Binds the capsule's fields to content and packs them, unscaled, into the shape the base class
 * builds from; bad sizes are refused later, when the world creates the collider.
 */
#include "platform/physics/scene/CapsuleCollider.h"

namespace sq {

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& builder) {
    builder.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    describeCollider(builder);
}

Status CapsuleCollider::describeShape(ColliderShape& out) const {
    out = CapsuleShape{center, radius, height, direction};
    return Status::success();
}

} // namespace sq
