/*
 * Converts a physics ray hit into a particle hit, with distance rescaled to the segment; a miss
 * leaves the caller's hit untouched.
 */
#include "platform/particles/scene/PhysicsParticleWorld.h"

#include "platform/physics/CollisionWorld.h"

namespace sq {

bool PhysicsParticleWorld::segmentCast(Vec3 from, Vec3 to, bool includeTriggers, ParticleHit& hit) const {
    const std::optional<RayHit> found = world_.segmentCast(from, to, includeTriggers);
    if (!found) {
        return false;
    }
    const float length = glm::distance(from, to);
    hit.point = found->point;
    hit.normal = found->normal;
    // A hit 1.5 units along a 6 unit segment gives 0.25.
    hit.fraction = length > 0.0f ? found->distance / length : 0.0f;
    hit.colliderUserValue = world_.userValue(found->collider);
    return true;
}

} // namespace sq
