#pragma once
// Float maths that gives the same bits on every machine the game runs on. The C library's float
// tangent, arc cosine and arc tangent (tanf, acosf, atan2f) are not correctly rounded and round
// differently from one build of the library to the next: glibc on x86-64 and on aarch64 disagree
// in the last bit for about 1 in 100 tangents, 1 in 200 arc cosines and 1 in 1,000 arc tangents,
// and Android's libm is another build again. Their double versions agree on both (to within a
// rounding that a float never sees), so these compute in double and round once. The float sine,
// cosine, powers, exponentials and logarithms of glibc agree on both machines already and stay as
// they are. Game code reaches for these three wherever it would use std::tan, std::acos or
// std::atan2 on floats, glm::slerp included (stableSlerp).
#include "platform/core/Math.h"

#include <cmath>
#include <limits>

namespace sq {

inline float stableTan(float x) {
    return static_cast<float>(std::tan(static_cast<double>(x)));
}

inline float stableAcos(float x) {
    return static_cast<float>(std::acos(static_cast<double>(x)));
}

inline float stableAtan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// The shortest turn from A to B, T of the way: glm::slerp step for step, with its arc cosine made
// stable.
inline Quat stableSlerp(Quat a, Quat b, float t) {
    float cosAngle = glm::dot(a, b);
    if (cosAngle < 0.0f) {
        b = -b;
        cosAngle = -cosAngle;
    }
    // Nearly the same rotation: the sine below would be near 0, a straight blend is as good.
    if (cosAngle > 1.0f - std::numeric_limits<float>::epsilon()) {
        return Quat(glm::mix(a.w, b.w, t), glm::mix(a.x, b.x, t), glm::mix(a.y, b.y, t),
                    glm::mix(a.z, b.z, t));
    }
    const float angle = stableAcos(cosAngle);
    return (std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / std::sin(angle);
}

} // namespace sq
