#include "platform/particles/scene/ParticleSystems.h"

#include "platform/particles/scene/ParticleSystem.h"

#include <algorithm>

namespace sq {

void ParticleSystems::enroll(ParticleSystem& system) {
    if (system.enrolledAt_ != ParticleSystem::kNotEnrolled) {
        return;
    }
    system.enrolledAt_ = enrolled_.size();
    enrolled_.push_back(&system);
}

void ParticleSystems::withdraw(ParticleSystem& system) {
    const std::size_t at = system.enrolledAt_;
    if (at == ParticleSystem::kNotEnrolled || at >= enrolled_.size() || enrolled_[at] != &system) {
        return;
    }
    // Leave a hole so that a stage in progress keeps its places; holes close after it
    enrolled_[at] = nullptr;
    system.enrolledAt_ = ParticleSystem::kNotEnrolled;
    ++holes_;
    if (!advancing_) {
        closeHoles();
    }
}

void ParticleSystems::closeHoles() {
    if (holes_ == 0) {
        return;
    }
    std::erase(enrolled_, nullptr);
    for (std::size_t i = 0; i < enrolled_.size(); ++i) {
        enrolled_[i]->enrolledAt_ = i;
    }
    holes_ = 0;
}

void ParticleSystems::runStage(FrameStage stage) {
    if (stage != FrameStage::Particles) {
        return;
    }
    // Advance those enrolled when the stage began, in enrolment order
    deliveries_.clear();
    advancing_ = true;
    const float dt = engine_.time().deltaTime;
    const std::size_t count = enrolled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (ParticleSystem* system = enrolled_[i]) {
            system->advance(dt, collisionScene_);
        }
    }
    deliverCollisions();
    advancing_ = false;
    closeHoles();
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
    for (ParticleSystem* system : enrolled_) {
        if (system != nullptr) {
            system->enrolledAt_ = ParticleSystem::kNotEnrolled;
        }
    }
    enrolled_.clear();
    deliveries_.clear();
    holes_ = 0;
}

} // namespace sq
