#pragma once
// One particle meeting one collider during an update, for the owner to pass to that collider's
// object after the update.
#include "platform/core/Math.h"

#include <cstdint>

namespace sq {

struct ParticleCollisionEvent {
    std::uint64_t colliderUserValue = 0; // ParticleHit::colliderUserValue of the collider hit
    Vec3 point{0.0f};                    // world space: where the particle met the collider's surface
    Vec3 normal{0.0f};                   // world space: the surface normal there
    Vec3 velocity{0.0f}; // world space: the particle's velocity as it arrived, before any bounce
};

} // namespace sq
