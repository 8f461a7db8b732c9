#pragma once
// A collision world of infinite planes, each solid on the side its normal points away from: a
// segment hits a plane when it starts on the front side and ends on or behind it.
#include "platform/particles/ParticleCollisionWorld.h"

#include <cstdint>
#include <vector>

namespace sq::test {

struct Plane {
    Vec3 normal{0.0f, 1.0f, 0.0f}; // unit length
    float offset = 0.0f;           // the plane holds every p with dot(normal, p) == offset
    std::uint64_t userValue = 0;
    bool trigger = false;
};

class PlaneWorld : public ParticleCollisionWorld {
public:
    explicit PlaneWorld(std::vector<Plane> planes) : planes_(std::move(planes)) {}

    bool segmentCast(Vec3 from, Vec3 to, bool includeTriggers, ParticleHit& hit) const override {
        ++casts;
        bool found = false;
        for (const Plane& plane : planes_) {
            if (plane.trigger && !includeTriggers) {
                continue;
            }
            const float start = glm::dot(plane.normal, from) - plane.offset;
            const float end = glm::dot(plane.normal, to) - plane.offset;
            if (start < 0.0f || end > 0.0f || start == end) {
                continue;
            }
            const float fraction = start / (start - end);
            if (found && fraction >= hit.fraction) {
                continue;
            }
            hit = {from + (to - from) * fraction, plane.normal, fraction, plane.userValue};
            found = true;
        }
        return found;
    }

    mutable int casts = 0;

private:
    std::vector<Plane> planes_;
};

} // namespace sq::test
