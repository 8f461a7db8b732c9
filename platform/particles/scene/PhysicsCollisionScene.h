#pragma once
// The physics scene layer as what particles collide with. `Physics` is its facility: it offers
// `CollisionWorld& world()` (or const) and `Collider* colliderFromUserValue(std::uint64_t)`,
// where a Collider is the collider component (nullptr once it is gone). Particles are cast
// against the whole CollisionWorld; a hit's user value leads back to the collider's object.
//
// Set up once the physics facility exists (installParticles does it when the physics module was
// installed first): systems.setCollisionScene(ownedPhysicsCollisionScene).
#include "platform/particles/scene/ParticleCollisionScene.h"
#include "platform/particles/scene/PhysicsParticleWorld.h"

namespace sq {

template <class Physics> class PhysicsCollisionScene final : public ParticleCollisionScene {
public:
    explicit PhysicsCollisionScene(Physics& physics) : physics_(physics), world_(physics.world()) {}

    const ParticleCollisionWorld* collisionWorld() const override { return &world_; }
    SceneObject colliderObject(std::uint64_t colliderUserValue) const override {
        const auto* collider = physics_.colliderFromUserValue(colliderUserValue);
        return collider != nullptr ? collider->object() : SceneObject();
    }

private:
    Physics& physics_;
    PhysicsParticleWorld world_;
};

} // namespace sq
