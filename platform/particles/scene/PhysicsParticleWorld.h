#pragma once
// The physics layer's CollisionWorld seen as a ParticleCollisionWorld: a particle's segment cast
// goes to CollisionWorld::segmentCast, and the hit's collider comes back as its user value.
#include "platform/particles/ParticleCollisionWorld.h"

namespace sq {

class CollisionWorld;

class PhysicsParticleWorld final : public ParticleCollisionWorld {
public:
    explicit PhysicsParticleWorld(const CollisionWorld& world) : world_(world) {}

    bool segmentCast(Vec3 from, Vec3 to, bool includeTriggers, ParticleHit& hit) const override;

private:
    const CollisionWorld& world_;
};

} // namespace sq
