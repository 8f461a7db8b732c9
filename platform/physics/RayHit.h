#pragma once
// The nearest point where a ray or segment meets a collider.
#include "platform/core/Math.h"
#include "platform/physics/ColliderId.h"

namespace sq {

struct RayHit {
    ColliderId collider;
    Vec3 point{0.0f};      // world space
    Vec3 normal{0.0f};     // world space, unit length, facing back along the ray
    float distance = 0.0f; // from the ray origin (or the segment start) to the point
};

} // namespace sq
