#pragma once
// The kill-particles object (content class "KillParticles_1", on the collider of the kit's
// killParticles template): removes the liquid particles that reach it, at most one per collision
// event (ParticleRemoval). No fields.
#include "platform/particles/ParticleCollisionEvent.h"
#include "platform/scene/ComponentClass.h"

#include <vector>

namespace sq {

class KillParticles_1 final : public Component {
public:
    static void describe(ClassBuilder<KillParticles_1>&) {}

    void onParticleCollision(SceneObject particleSystemObject) override;

private:
    std::vector<ParticleCollisionEvent> events_;
};

} // namespace sq
