#include "platform/particles/scene/ParticleSprites.h"

#include "platform/particles/scene/ParticleSystem.h"
#include "platform/particles/scene/ParticleSystems.h"

#include <algorithm>
#include <cmath>

namespace sq {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// A paper piece seen edge on still shows a sliver, as a real one does.
constexpr float kEdgeOnWidth = 0.08f;

} // namespace

void ParticleSprites::contribute(RenderFrame& frame, const CameraView&) {
    for (const ParticleSystem* system : systems_.enrolled()) {
        if (system == nullptr) {
            continue;
        }
        const ParticleSettings* settings = system->builtSettings();
        const bool paper = settings != nullptr && settings->renderShape == ParticleRenderShape::Paper;
        const float aspect = paper ? settings->paperAspect : 1.0f;
        for (const Particle& particle : system->particles()) {
            if (particle.size <= 0.0f || particle.color.a <= 0.0f) {
                continue;
            }
            ParticleSprite sprite{system->worldPosition(particle), particle.size, particle.color, {}};
            if (paper) {
                // Flipping over: the piece shows its full width face on, nothing edge on
                sprite.round = false;
                sprite.rotationDegrees = particle.rotationDegrees;
                sprite.widthScale = std::max(std::abs(std::cos(particle.flipTurns * kTwoPi)), kEdgeOnWidth);
                sprite.heightScale = aspect;
            }
            frame.particles.push_back(sprite);
        }
    }
}

} // namespace sq
