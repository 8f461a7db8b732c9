#include "platform/core/Euler.h"

#include "platform/core/StableMath.h"

#include <cmath>

namespace sq {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
} // namespace

Quat quatFromEuler(Vec3 degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerFromQuat(Quat q) {
    q = glm::normalize(q);
    // R = Ry * Rx * Rz. Its entries give sin(x), cos(x) sin(y), cos(x) cos(y), cos(x) sin(z) and
    // cos(x) cos(z); x from atan2 keeps its precision near +-90, where asin loses it.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float sinX = -2.0f * (y * z - w * x);
    const float cosXSinY = 2.0f * (x * z + w * y), cosXCosY = 1.0f - 2.0f * (x * x + y * y);
    const float cosXSinZ = 2.0f * (x * y + w * z), cosXCosZ = 1.0f - 2.0f * (x * x + z * z);
    const float cosX = std::sqrt(cosXSinY * cosXSinY + cosXCosY * cosXCosY);
    const float ax = stableAtan2(sinX, cosX) * kRadToDeg;
    float ay, az;
    // Within about 0.02 degrees of +-90 (gimbal lock) y and z turn about one axis: all of it goes
    // into y, z = 0. The threshold balances the lost z against float cancellation in the ratios.
    constexpr float kGimbalCos = 3e-4f;
    if (cosX < kGimbalCos) {
        az = 0.0f;
        ay = stableAtan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    } else {
        ay = stableAtan2(cosXSinY, cosXCosY) * kRadToDeg;
        az = stableAtan2(cosXSinZ, cosXCosZ) * kRadToDeg;
    }
    return {wrapDegrees(ax), wrapDegrees(ay), wrapDegrees(az)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) {
        return kIdentity;
    }
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        r = glm::cross(Vec3(0, 0, 1), f);
        if (glm::length(r) < 1e-6f) {
            r = Vec3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f) {
        w += 360.0f;
    }
    if (w >= 360.0f) {
        w -= 360.0f;
    }
    // Adding 0 turns -0 into +0, so a turn of nothing reads back as 0, not -0.
    return w + 0.0f;
}

float deltaDegrees(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

} // namespace sq
