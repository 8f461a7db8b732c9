#pragma once
// What the particle systems of a scene collide with: the physics layer's world as a
// ParticleCollisionWorld, and the way back from a collider's user value to the scene object that
// owns the collider, so that the hit object hears of it. The physics scene layer provides one;
// tests provide planes.
#include "platform/particles/ParticleCollisionWorld.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>

namespace sq {

class ParticleCollisionScene {
public:
    virtual ~ParticleCollisionScene() = default;

    // What particles collide with this frame; nullptr when there is nothing.
    virtual const ParticleCollisionWorld* collisionWorld() const = 0;
    // The object of the collider that reported `colliderUserValue` in a hit; empty when it is gone.
    virtual SceneObject colliderObject(std::uint64_t colliderUserValue) const = 0;
};

} // namespace sq
