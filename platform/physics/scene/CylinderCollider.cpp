/*
 * Binds the cylinder's fields to content and passes them on as an unscaled shape, axis number
 * included; nothing is checked here, as creating the world collider refuses bad sizes.
 */
#include "platform/physics/scene/CylinderCollider.h"

namespace sq {

void CylinderCollider::describe(ClassBuilder<CylinderCollider>& builder) {
    builder.field("center", &CylinderCollider::center)
        .field("radius", &CylinderCollider::radius)
        .field("height", &CylinderCollider::height)
        .field("direction", &CylinderCollider::direction);
    describeCollider(builder);
}

Status CylinderCollider::describeShape(ColliderShape& out) const {
    out = CylinderShape{center, radius, height, direction};
    return Status::success();
}

} // namespace sq
