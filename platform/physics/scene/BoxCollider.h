#pragma once
// A box collider.
//
// Content class "BoxCollider", fields:
//   center     the box's centre in the object's frame ([0, 0, 0])
//   size       full edge lengths along the object's axes, each > 0 ([1, 1, 1]); scaled per axis
//   isTrigger  (false)
#include "platform/physics/scene/Collider.h"

namespace sq {

class BoxCollider final : public Collider {
public:
    static void describe(ClassBuilder<BoxCollider>& builder);

    Vec3 center{0.0f};
    Vec3 size{1.0f};

protected:
    Status describeShape(ColliderShape& out) const override;
};

} // namespace sq
