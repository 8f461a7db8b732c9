/*
 * Registers centre and radius as content fields beside those describeCollider adds, and passes
 * both on unscaled as the shape.
 */
#include "platform/physics/scene/SphereCollider.h"

namespace sq {

void SphereCollider::describe(ClassBuilder<SphereCollider>& builder) {
    builder.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
    describeCollider(builder);
}

Status SphereCollider::describeShape(ColliderShape& out) const {
    out = SphereShape{center, radius};
    return Status::success();
}

} // namespace sq
