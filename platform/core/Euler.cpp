#include "platform/core/Euler.h"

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
    // R = Ry * Rx * Rz; the element m[2][1] (row 1, column 2) is -sin(x).
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float sinX = -2.0f * (y * z - w * x);
    float ax, ay, az;
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: put all of the remaining turn into y, z = 0.
        ax = std::copysign(90.0f, sinX);
        az = 0.0f;
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    } else {
        ax = std::asin(sinX) * kRadToDeg;
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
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
    return w;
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
