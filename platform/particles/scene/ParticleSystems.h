#pragma once
// The particle facility of an engine (engine.facility<ParticleSystems>()): the EngineSystem that
// advances every enrolled ParticleSystem in the Particles stage with the frame's game time, casts
// their particles against the collision scene, and then tells each hit object.
//
// In the Particles stage, in this order: every system enrolled when the stage began advances, in
// enrolment order (creation order of their first activation); then each (hit object, system)
// pair of the frame gets onParticleCollision(system's object) on every active component of the
// hit object, in the order the systems advanced. A handler may play, stop, activate or destroy
// anything: systems withdrawn meanwhile are skipped, systems enrolled meanwhile advance from the
// next frame on.
//
// Set-up (installParticles): the sprites are added to the RenderSystem as a contributor when the
// renderer is installed first; the collision scene is set by the physics scene layer.
#include "platform/particles/scene/ParticleSprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EnrolledList.h"
#include "platform/scene/SceneObject.h"

#include <cstddef>
#include <vector>

namespace sq {

class ParticleCollisionScene;
class ParticleSystem;

class ParticleSystems final : public EngineSystem {
public:
    explicit ParticleSystems(Engine& engine) : engine_(engine) {}

    // What particles collide with; not owned. None (the default) collides with nothing.
    void setCollisionScene(const ParticleCollisionScene* scene) { collisionScene_ = scene; }
    const ParticleCollisionScene* collisionScene() const { return collisionScene_; }

    void enroll(ParticleSystem& system);
    void withdraw(ParticleSystem& system);
    std::size_t enrolledCount() const { return enrolled_.count(); }
    // The enrolled systems in enrolment order, for drawing; an entry is nullptr only while the
    // Particles stage runs.
    const std::vector<ParticleSystem*>& enrolled() const { return enrolled_.members(); }

    // The renderer's contributor that draws every enrolled system's particles.
    RenderContributor& sprites() { return sprites_; }

    void runStage(FrameStage stage) override;
    void sceneUnloading() override;

private:
    friend class ParticleSystem;
    struct Delivery {
        SceneObject hit;
        SceneObject system;
    };
    // A system that advanced and hit `hit` this frame.
    void queueCollision(SceneObject hit, SceneObject system) { deliveries_.push_back({hit, system}); }
    void deliverCollisions();

    Engine& engine_;
    const ParticleCollisionScene* collisionScene_ = nullptr;
    EnrolledList<ParticleSystem> enrolled_;
    std::vector<Delivery> deliveries_; // this frame's, kept for their memory
    ParticleSprites sprites_{*this};
};

} // namespace sq
