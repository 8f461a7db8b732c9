#pragma once
// Triangle meshes on the CPU and the primitives every scene is built from.
// Each primitive is unit size centred at the origin: it fits the box -0.5..0.5 on every axis
// (the capsule is 1 tall and 2 * radius wide). Triangles wind so that
// cross(b - a, c - a) points out of the surface, the same way as the normals.
// UVs have v = 0 at the top row of a picture.
#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <vector>

namespace sq {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices; // three per triangle

    // Checks what a renderer relies on: matching attribute counts, whole triangles, indices in
    // range, finite positions and non-zero normals.
    Status validate() const;

    Vec3 boundsMin() const;
    Vec3 boundsMax() const;

    // The round ones default to few segments: the toy-like low-poly look, and few triangles to draw.
    static MeshData box(int segments = 1);
    static MeshData sphere(int segments = 16, int rings = 10);
    static MeshData cylinder(int segments = 24);
    static MeshData capsule(float radius = 0.25f, int segments = 16, int ringsPerCap = 4);
    static MeshData cone(int segments = 24);
    static MeshData plane(int segments = 1); // on XZ, facing +y
    static MeshData torus(float tubeRadius = 0.15f, int segments = 20, int tubeSegments = 8);
    static MeshData roundedBox(float rounding = 0.1f, int roundingSegments = 2);
};

} // namespace sq
