#pragma once
// A round cylinder collider along one of the object's axes.
//
// Content class "CylinderCollider", fields:
//   center     the cylinder's centre in the object's frame ([0, 0, 0])
//   radius     > 0 (0.5); scaled by the larger |scale| of the two cross axes
//   height     full length, > 0 (2)
//   direction  the axis: 0 = x, 1 = y, 2 = z (1)
//   isTrigger  (false)
#include "platform/physics/scene/Collider.h"

namespace sq {

class CylinderCollider final : public Collider {
public:
    static void describe(ClassBuilder<CylinderCollider>& builder);

    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    Status describeShape(ColliderShape& out) const override;
};

} // namespace sq
