/*
 * Binds the box's two fields to content and hands them over unscaled; the base class makes the
 * world collider from them.
 */
#include "platform/physics/scene/BoxCollider.h"

namespace sq {

void BoxCollider::describe(ClassBuilder<BoxCollider>& builder) {
    builder.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
    describeCollider(builder);
}

Status BoxCollider::describeShape(ColliderShape& out) const {
    out = BoxShape{center, size};
    return Status::success();
}

} // namespace sq
