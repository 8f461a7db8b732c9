#pragma once
// The nearest collider a scene ray met, and where.
#include "platform/core/Math.h"

namespace sq {

class Collider;

struct PhysicsHit {
    Collider* collider = nullptr; // valid until the end of the frame; keep its object(), not this
    Vec3 point{0.0f};             // world space
    Vec3 normal{0.0f};            // world space, unit length, facing back along the ray
    float distance = 0.0f;        // from the ray's origin
};

} // namespace sq
