/*
 * Lets the trigger's animation clips start and stop the spray's mist, through the operation names
 * bound in describe.
 */
#include "games/surface_washing/Trigger_6.h"

#include "platform/particles/scene/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"

namespace sq {

void Trigger_6::describe(ClassBuilder<Trigger_6>& c) {
    c.field("sprayfx", &Trigger_6::sprayfx)
        .operation("PlayFX", &Trigger_6::playFX)
        .operation("StopFX", &Trigger_6::stopFX);
}

void Trigger_6::playFX() {
    // Without a particle system only the mist is skipped; the pulse below still comes.
    if (ParticleSystem* spray = sprayfx.get()) {
        spray->play();
    }
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->warning();
    }
}

void Trigger_6::stopFX() {
    if (ParticleSystem* spray = sprayfx.get()) {
        spray->stop();
    }
}

} // namespace sq
