#pragma once
// What the drawer and the kill-particles object do with liquid that reaches them: for each of this
// frame's collision events of SYSTEM's particles with HIT's colliders, in order, the first live
// particle (in the system's order) closer than 0.05 to the event's point dies. A particle removed
// by an earlier event of the frame is no longer live, so each event removes one of its own. An
// event at the world origin is skipped. Positions are compared in world space. EVENTS is the
// caller's buffer, kept between frames so that nothing is allocated once it has grown.
#include "platform/particles/ParticleCollisionEvent.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace sq {

class ParticleSystem;

void removeParticlesAtHits(ParticleSystem& system, SceneObject hit,
                           std::vector<ParticleCollisionEvent>& events);

} // namespace sq
