#pragma once
// Euler angles in degrees, applied about z, then x, then y: q = qy * qx * qz.
// Reading angles back gives each one in [0, 360).
#include "platform/core/Math.h"

namespace sq {

Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat q);

// A rotation whose forward (+z) looks along `forward` with `up` kept as near as it can be.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

// The signed difference b - a in degrees along the shorter way round, in (-180, 180].
float deltaDegrees(float a, float b);

} // namespace sq
