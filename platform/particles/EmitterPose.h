#pragma once
// Where the emitter stands in the world this update: its object's world position, rotation and
// scale. A local-space simulation keeps its particles in this frame; a world-space one uses it
// only to place particles as they are born.
#include "platform/core/Math.h"

namespace sq {

struct EmitterPose {
    Vec3 position{0.0f};
    Quat rotation = kIdentity;
    Vec3 scale{1.0f};

    Vec3 transformPoint(Vec3 local) const { return position + rotation * (scale * local); }
    Vec3 transformVector(Vec3 local) const { return rotation * (scale * local); }

    // The inverse mappings; an axis scaled to 0 maps back to 0 instead of dividing by it.
    Vec3 inverseTransformPoint(Vec3 world) const { return inverseTransformVector(world - position); }
    Vec3 inverseTransformVector(Vec3 world) const {
        const Vec3 unrotated = glm::inverse(rotation) * world;
        return {unscale(unrotated.x, scale.x), unscale(unrotated.y, scale.y), unscale(unrotated.z, scale.z)};
    }

private:
    static float unscale(float value, float scale) { return scale == 0.0f ? 0.0f : value / scale; }
};

} // namespace sq
