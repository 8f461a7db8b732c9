#pragma once
// A sphere collider.
//
// Content class "SphereCollider", fields:
//   center     the sphere's centre in the object's frame ([0, 0, 0])
//   radius     > 0 (0.5); scaled by the largest |scale| component
//   isTrigger  (false)
#include "platform/physics/scene/Collider.h"

namespace sq {

class SphereCollider final : public Collider {
public:
    static void describe(ClassBuilder<SphereCollider>& builder);

    Vec3 center{0.0f};
    float radius = 0.5f;

protected:
    Status describeShape(ColliderShape& out) const override;
};

} // namespace sq
