#pragma once
// The physics facility of an engine (engine.facility<PhysicsSystem>()): the collision world of the
// running scene, the colliders in it, trigger delivery and scene rays.
//
// Physics stage, once per fixed step (after every component's physicsStep hook):
//   1 the pose of each enabled collider whose object moved is pushed into the world (a compare of
//     the last pushed pose per collider; nothing is searched), and a changed isTrigger field
//   2 world().step() detects contacts
//   3 each contact event goes to both sides, after the step, in the world's order (by collider
//     slot pair): onTriggerEnter / Stay / Exit(other collider) on every active and enabled
//     component of the first collider's object, then the same on the second's, with the first.
// A handler may move, disable, deactivate or destroy anything. Delivery of an event stops as soon
// as either of its colliders has left the world (its contact ended silently); components added
// to an object meanwhile hear from the next step on.
//
// Particles stage: poses are pushed again, so particles collide with objects where the frame's
// hooks left them, and the particle systems get this system as their collision scene when they
// have none yet.
//
// Rays go to enabled colliders on active objects, triggers included, and push moved poses first.
// sceneUnloading() drops every collider at once; the components removed afterwards find their
// slots stale and do nothing.
#include "platform/particles/scene/ParticleCollisionScene.h"
#include "platform/particles/scene/PhysicsParticleWorld.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/scene/PhysicsHit.h"
#include "platform/physics/scene/PhysicsTapPoints.h"
#include "platform/scene/Engine.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace sq {

class Collider;

class PhysicsSystem final : public EngineSystem, public ParticleCollisionScene {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    CollisionWorld& world() { return world_; }
    const CollisionWorld& world() const { return world_; }
    // The collider component behind a world collider's user value; nullptr once it is gone.
    Collider* colliderFromUserValue(std::uint64_t value) const;
    std::size_t colliderCount() const { return slots_.size() - freeSlots_.size(); }

    // The main camera's ray through a screen pixel (origin bottom-left): the nearest collider,
    // triggers included, as far as the world reaches. Nothing without a main camera.
    std::optional<PhysicsHit> raycastFromCamera(Vec2 screenPixel);
    // The nearest collider along a ray; `direction` need not be unit length.
    std::optional<PhysicsHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity());

    // The driver's tap points for objects with colliders; installPhysics sets it as the engine's
    // ScreenProjection in front of the one that was there.
    PhysicsTapPoints& tapPoints() { return tapPoints_; }

    void runStage(FrameStage stage) override;
    void sceneUnloading() override;

    // ParticleCollisionScene
    const ParticleCollisionWorld* collisionWorld() const override { return &particleWorld_; }
    SceneObject colliderObject(std::uint64_t colliderUserValue) const override;

private:
    friend class Collider;
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t generation = 1;
    };

    // Called by Collider's hooks
    Status add(Collider& collider, const ColliderDesc& desc);
    void remove(Collider& collider);
    void setLive(Collider& collider, bool live);
    void pushPose(Collider& collider);

    void pushMovedPoses();
    void deliverContacts();
    void deliver(std::uint64_t selfHandle, std::uint64_t otherHandle, ContactKind kind);
    bool stillInWorld(std::uint64_t handle) const;
    std::optional<PhysicsHit> toPhysicsHit(const std::optional<RayHit>& hit) const;

    Engine& engine_;
    CollisionWorld world_;
    PhysicsParticleWorld particleWorld_{world_};
    PhysicsTapPoints tapPoints_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Collider*> live_; // enabled colliders, each knowing its place (swap-removed)
    bool particlesLinked_ = false;
};

} // namespace sq
