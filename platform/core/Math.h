#pragma once
// Vector and rotation types of the whole engine: glm, single precision, like the phone.
// World space is left-handed (+x right, +y up, +z forward); only the projection flips z for GL.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sq {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// An sRGB colour with alpha, each channel 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

} // namespace sq
