#pragma once
// Handle to a collider of a CollisionWorld: a slot index and the generation the slot had when the
// collider was made. Destroying a collider bumps its slot's generation, so every old id goes stale and
// each call with it does nothing (returns false, an empty hit or a default value).
#include <cstdint>

namespace sq {

struct ColliderId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0; // 0 is never handed out: a default id is never valid

    bool operator==(const ColliderId&) const = default;
};

} // namespace sq
