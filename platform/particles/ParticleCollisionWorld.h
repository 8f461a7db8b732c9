#pragma once
// What particles collide with. The physics layer implements it over its colliders; tests use a
// plane. The simulation calls segmentCast from inside update(), once per moving particle, on
// the thread that calls update(); an implementation must not call back into the simulation and
// should not allocate (it runs for every particle every frame).
#include "platform/core/Math.h"

#include <cstdint>

namespace sq {

struct ParticleHit {
    Vec3 point{0.0f};                    // world space, on the collider's surface
    Vec3 normal{0.0f};                   // world space, unit length, facing the segment's start
    float fraction = 0.0f;               // 0 at `from`, 1 at `to`
    std::uint64_t colliderUserValue = 0; // whatever the physics layer uses to find the collider again
};

class ParticleCollisionWorld {
public:
    virtual ~ParticleCollisionWorld() = default;

    // The nearest collider that the world-space segment from -> to enters. Trigger colliders
    // count only when includeTriggers is set. Returns false, leaving `hit` alone, when none.
    virtual bool segmentCast(Vec3 from, Vec3 to, bool includeTriggers, ParticleHit& hit) const = 0;
};

} // namespace sq
