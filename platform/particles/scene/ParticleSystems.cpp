#include "platform/particles/scene/ParticleSystems.h"

#include "platform/particles/scene/ParticleSystem.h"

namespace sq {

void ParticleSystems::enroll(ParticleSystem& system) {
    enrolled_.enroll(system);
}

void ParticleSystems::withdraw(ParticleSystem& system) {
    enrolled_.withdraw(system);
}

void ParticleSystems::runStage(FrameStage stage) {
    if (stage != FrameStage::Particles) {
        return;
    }
    // Advance those enrolled when the stage began, in enrolment order
    deliveries_.clear();
    enrolled_.beginWalk();
    const float dt = engine_.time().deltaTime;
    const std::size_t count = enrolled_.members().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (ParticleSystem* system = enrolled_.members()[i]) {
            system->advance(dt, collisionScene_);
        }
    }
    deliverCollisions();
    enrolled_.endWalk();
}

void ParticleSystems::deliverCollisions() {
    // By index: a handler may make more systems or components, which must not move what we walk
    for (std::size_t i = 0; i < deliveries_.size(); ++i) {
        const Delivery delivery = deliveries_[i];
        for (std::size_t c = 0; delivery.hit.activeInHierarchy() && c < delivery.hit.components().size();
             ++c) {
            Component* component = delivery.hit.components()[c];
            if (component->isActiveAndEnabled()) {
                component->onParticleCollision(delivery.system);
            }
        }
    }
}

void ParticleSystems::sceneUnloading() {
    enrolled_.clear();
    deliveries_.clear();
}

} // namespace sq
