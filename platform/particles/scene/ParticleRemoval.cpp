#include "platform/particles/scene/ParticleRemoval.h"

#include "platform/particles/scene/ParticleSystem.h"

namespace sq {

namespace {

// An event at the world origin carries no real point.
constexpr float kOriginSquared = 1e-10f;
// A particle this close to the point is the one that hit.
constexpr float kHitRadius = 0.05f;

} // namespace

void removeParticlesAtHits(ParticleSystem& system, SceneObject hit,
                           std::vector<ParticleCollisionEvent>& events) {
    system.collisionEvents(hit, events);
    for (const ParticleCollisionEvent& event : events) {
        if (glm::dot(event.point, event.point) < kOriginSquared) {
            continue;
        }
        // A particle already removed by an earlier event of this frame lives until the next update
        for (Particle& particle : system.particles()) {
            if (particle.remainingLifetime > 0.0f &&
                glm::distance(system.worldPosition(particle), event.point) < kHitRadius) {
                particle.remainingLifetime = -1.0f;
                break;
            }
        }
    }
}

} // namespace sq
