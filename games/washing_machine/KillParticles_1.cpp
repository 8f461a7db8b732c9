/*
 * Passes the colliding object's particle system to the shared removal helper, reusing events_ as
 * its buffer; objects without a system are ignored.
 */
#include "games/washing_machine/KillParticles_1.h"

#include "platform/particles/scene/ParticleRemoval.h"
#include "platform/particles/scene/ParticleSystem.h"

namespace sq {

void KillParticles_1::onParticleCollision(SceneObject particleSystemObject) {
    if (ParticleSystem* system = particleSystemObject.getComponent<ParticleSystem>()) {
        removeParticlesAtHits(*system, object(), events_);
    }
}

} // namespace sq
