#pragma once
// What a collider is made of: one shape in the object's local frame, plus its flags. Sizes are the
// object's unscaled sizes; the object's scale is applied later with CollisionWorld::setPose.
#include "platform/core/Math.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace sq {

struct BoxShape {
    Vec3 center{0.0f};
    Vec3 size{1.0f}; // full edge lengths, each > 0
};

struct SphereShape {
    Vec3 center{0.0f};
    float radius = 0.5f; // > 0
};

// Axis 0 = local x, 1 = local y, 2 = local z. Height is the full length including both caps; a height
// below twice the radius gives a sphere of that radius.
struct CapsuleShape {
    Vec3 center{0.0f};
    float radius = 0.5f; // > 0
    float height = 2.0f; // > 0
    int direction = 1;   // 0, 1 or 2
};

// A round cylinder along its axis (0 = x, 1 = y, 2 = z); height is its full length.
struct CylinderShape {
    Vec3 center{0.0f};
    float radius = 0.5f; // > 0
    float height = 2.0f; // > 0
    int direction = 1;   // 0, 1 or 2
};

// Triangles in the object's local frame, three indices per triangle. Only its surface collides: a shape
// wholly inside a closed mesh does not touch it, and two meshes never touch each other.
struct MeshShape {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, CylinderShape, MeshShape>;

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    bool trigger = false;
    bool enabled = true;
    std::uint64_t userValue = 0; // the scene layer's own tag (e.g. its component handle); never read here
};

} // namespace sq
