#include "platform/particles/scene/ParticleSprites.h"

#include "platform/particles/scene/ParticleSystem.h"
#include "platform/particles/scene/ParticleSystems.h"

namespace sq {

void ParticleSprites::contribute(RenderFrame& frame, const CameraView&) {
    for (const ParticleSystem* system : systems_.enrolled()) {
        if (system == nullptr) {
            continue;
        }
        for (const Particle& particle : system->particles()) {
            if (particle.size <= 0.0f || particle.color.a <= 0.0f) {
                continue;
            }
            frame.particles.push_back({system->worldPosition(particle), particle.size, particle.color, {}});
        }
    }
}

} // namespace sq
