// Primitives are built as parametric grids: a function gives position, normal and uv at each grid
// point, two triangles join each cell. One last pass drops the zero-area triangles that grids leave
// at poles and apexes and turns every triangle to face the way its normals do, so no generator has
// to get its winding right by hand.
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace sq {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

// The normal need not have length 1, since finish() normalises it, but it must not be zero and
// must point outward, since finish() orients triangles by it.
struct GridPoint {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Adds (cols + 1) x (rows + 1) points from at(i, j) and two triangles per cell.
template <class At> void addGrid(MeshData& mesh, int cols, int rows, At&& at) {
    // Indices start after the points already present, so several grids can share one mesh. Each
    // grid keeps its own points, which is what leaves hard edges between them.
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const GridPoint point = at(i, j);
            mesh.positions.push_back(point.position);
            mesh.normals.push_back(point.normal);
            mesh.uvs.push_back(point.uv);
        }
    }
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(rows); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(cols); ++i) {
            // With 2 columns and 1 row the stride is 3, and the first cell has a = 0, b = 1, c =
            // 4, d = 3, giving triangles 0 1 4 and 0 4 3.
            const uint32_t a = base + j * stride + i;
            const uint32_t b = a + 1;
            const uint32_t c = a + stride + 1;
            const uint32_t d = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
}

// Drops degenerate triangles, turns the rest outward and normalises the normals.
MeshData finish(MeshData mesh) {
    std::vector<uint32_t> kept;
    kept.reserve(mesh.indices.size());
    // Written as t + 2 < size because size - 2 would wrap round for an empty list.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vec3 faceNormal =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // The cross product is twice the triangle's area, so this compares a squared length. The
        // limit is above zero because sin(kPi) is not exactly 0 in float, which leaves the points
        // at a sphere's lower pole very slightly apart.
        if (glm::dot(faceNormal, faceNormal) < 1e-14f) {
            continue;
        }
        // Swapping two corners reverses the winding, so that cross(b - a, c - a) agrees with the
        // normals. Cube faces all need it: their grids start out with cross(right, up), which is
        // the opposite of the face normal.
        if (glm::dot(faceNormal, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0.0f) {
            std::swap(b, c);
        }
        kept.insert(kept.end(), {a, b, c});
    }
    mesh.indices = std::move(kept);
    for (Vec3& normal : mesh.normals) {
        normal = glm::normalize(normal);
    }
    return mesh;
}

// A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
void addDisc(MeshData& mesh, int segments, float y, float facing) {
    // Row 0 has radius 0, so its points all sit at the centre and one triangle of each cell has no
    // area. With 8 segments that makes 18 points and 16 triangles, of which finish() keeps 8.
    addGrid(mesh, segments, 1, [&](int i, int j) {
        const float phi = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float radius = 0.5f * static_cast<float>(j);
        return GridPoint{Vec3(radius * std::cos(phi), y, radius * std::sin(phi)), Vec3(0, facing, 0),
                         Vec2(0.5f + radius * std::cos(phi), 0.5f - radius * std::sin(phi))};
    });
}

// One face of the unit cube. `right` and `up` are as seen from outside (left-handed world), and the
// grid coordinates run 0..1 along each of them.
struct CubeFace {
    Vec3 normal, right, up;
};
// In each row cross(right, up) is the negated normal: the first has (1, 0, 0) x (0, 1, 0) = (0, 0,
// 1) against a normal of (0, 0, -1). A row that broke this would show its picture mirrored.
constexpr CubeFace kCubeFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

// `coords` must rise from 0 to 1 and hold at least two values; it spaces the grid lines along both
// axes. v is 1 - t, so v = 0 lies along the face's upper edge.
void addCubeFace(MeshData& mesh, const CubeFace& face, const std::vector<float>& coords) {
    const int cells = static_cast<int>(coords.size()) - 1;
    addGrid(mesh, cells, cells, [&](int i, int j) {
        const float s = coords[static_cast<size_t>(i)], t = coords[static_cast<size_t>(j)];
        return GridPoint{face.normal * 0.5f + face.right * (s - 0.5f) + face.up * (t - 0.5f), face.normal,
                         Vec2(s, 1.0f - t)};
    });
}

// 2 cells give 0, 0.5, 1. `cells` must be at least 1, which callers ensure with std::max, or the
// division would be 0 / 0.
std::vector<float> evenCoords(int cells) {
    std::vector<float> coords;
    for (int i = 0; i <= cells; ++i) {
        coords.push_back(static_cast<float>(i) / static_cast<float>(cells));
    }
    return coords;
}

} // namespace

// Reports the first problem found. The count check has to precede the last loop, which reads
// normals by position index. Points that no triangle uses are checked as well.
Status MeshData::validate() const {
    if (positions.empty() || indices.empty()) {
        return Status::failure("mesh has no triangles: give it positions and indices");
    }
    if (normals.size() != positions.size() || uvs.size() != positions.size()) {
        return Status::failure("mesh has " + std::to_string(positions.size()) + " positions but " +
                               std::to_string(normals.size()) + " normals and " + std::to_string(uvs.size()) +
                               " uvs: give one normal and one uv per position");
    }
    if (indices.size() % 3 != 0) {
        return Status::failure("mesh has " + std::to_string(indices.size()) +
                               " indices, not a multiple of 3: indices list whole triangles");
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= positions.size()) {
            return Status::failure("mesh index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                                   " but there are only " + std::to_string(positions.size()) + " positions");
        }
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3& p = positions[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return Status::failure("mesh position " + std::to_string(i) + " is not a finite number");
        }
        const float length = glm::length(normals[i]);
        // The negated comparison also catches NaN, for which length <= 1e-6f would be false;
        // isfinite then catches infinity.
        if (!(length > 1e-6f) || !std::isfinite(length)) {
            return Status::failure("mesh normal " + std::to_string(i) +
                                   " has no direction: give it length 1");
        }
    }
    return Status::success();
}

// Starts from the first position rather than the origin: points at x = 2 and x = 3 give 2, not 0.
// An empty mesh gives zero.
Vec3 MeshData::boundsMin() const {
    Vec3 low(0.0f);
    for (size_t i = 0; i < positions.size(); ++i) {
        low = i == 0 ? positions[i] : glm::min(low, positions[i]);
    }
    return low;
}

// Seeded like boundsMin, so a mesh lying wholly at negative coordinates does not report 0.
Vec3 MeshData::boundsMax() const {
    Vec3 high(0.0f);
    for (size_t i = 0; i < positions.size(); ++i) {
        high = i == 0 ? positions[i] : glm::max(high, positions[i]);
    }
    return high;
}

// Faces do not share points, so edges stay sharp: one segment gives 24 points and 12 triangles.
MeshData MeshData::box(int segments) {
    MeshData mesh;
    const std::vector<float> coords = evenCoords(std::max(segments, 1));
    for (const CubeFace& face : kCubeFaces) {
        addCubeFace(mesh, face, coords);
    }
    return finish(std::move(mesh));
}

// Borrows the cube's +y face, which addCubeFace places at y = 0.5, and flattens it to y = 0. The
// result has one side only, facing up.
MeshData MeshData::plane(int segments) {
    MeshData mesh;
    const CubeFace top{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    addCubeFace(mesh, top, evenCoords(std::max(segments, 1)));
    for (Vec3& position : mesh.positions) {
        position.y = 0.0f;
    }
    return finish(std::move(mesh));
}

// Rows run from the top pole (theta 0) to the bottom one (theta pi). The last column repeats the
// first position with u = 1, so the picture does not run backwards across the seam. Fewer than 2
// rings would join pole to pole and leave no area. The smallest sphere, 3 by 2, has 12 points and
// keeps 6 of its 12 triangles.
MeshData MeshData::sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    addGrid(mesh, segments, rings, [&](int i, int j) {
        const float s = static_cast<float>(i) / static_cast<float>(segments);
        const float t = static_cast<float>(j) / static_cast<float>(rings);
        const float theta = kPi * t, phi = kTwoPi * s;
        const Vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return GridPoint{normal * 0.5f, normal, Vec2(s, t)};
    });
    return finish(std::move(mesh));
}

MeshData MeshData::cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    addGrid(mesh, segments, 1, [&](int i, int j) {
        const float s = static_cast<float>(i) / static_cast<float>(segments);
        const float phi = kTwoPi * s;
        const Vec3 normal(std::cos(phi), 0.0f, std::sin(phi));
        return GridPoint{Vec3(0.5f * normal.x, 0.5f - static_cast<float>(j), 0.5f * normal.z), normal,
                         Vec2(s, static_cast<float>(j))};
    });
    // The discs bring their own rim points with vertical normals, while the side's point outward,
    // so the rim is shaded as a sharp edge.
    addDisc(mesh, segments, 0.5f, 1.0f);
    addDisc(mesh, segments, -0.5f, -1.0f);
    return finish(std::move(mesh));
}

// The apex row repeats one position with a different normal per column, so shading varies round
// the tip; finish() drops the triangles that collapse there. The normal (cos, 0.5, sin) is at
// right angles to the slope (0.5 cos, -1, 0.5 sin), as 0.5 - 0.5 = 0.
MeshData MeshData::cone(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    addGrid(mesh, segments, 1, [&](int i, int j) {
        const float s = static_cast<float>(i) / static_cast<float>(segments);
        const float phi = kTwoPi * s;
        const float radius = 0.5f * static_cast<float>(j);
        // Height 1 over radius 0.5: the side leans back by atan(0.5).
        const Vec3 normal = glm::normalize(Vec3(std::cos(phi), 0.5f, std::sin(phi)));
        return GridPoint{Vec3(radius * std::cos(phi), 0.5f - static_cast<float>(j), radius * std::sin(phi)),
                         normal, Vec2(s, static_cast<float>(j))};
    });
    addDisc(mesh, segments, -0.5f, -1.0f);
    return finish(std::move(mesh));
}

// Total height stays 1 whatever the radius: the cap centres sit at +/-(0.5 - radius). At radius
// 0.5 they coincide, the side loses its area and a sphere remains.
MeshData MeshData::capsule(float radius, int segments, int ringsPerCap) {
    radius = std::clamp(radius, 0.01f, 0.5f);
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    const float centre = 0.5f - radius;
    MeshData mesh;
    // Rows 0..ringsPerCap are the top cap, the rest the bottom one; the cell between them is the side.
    addGrid(mesh, segments, 2 * ringsPerCap + 1, [&](int i, int j) {
        const float s = static_cast<float>(i) / static_cast<float>(segments);
        const bool top = j <= ringsPerCap;
        const float step = 0.5f * kPi / static_cast<float>(ringsPerCap);
        // Both caps have a row at 90 degrees, one at each end of the straight side. With 2 rings
        // per cap the six rows lie at 0, 45, 90 and 90, 135, 180 degrees.
        const float theta =
            top ? step * static_cast<float>(j) : 0.5f * kPi + step * static_cast<float>(j - ringsPerCap - 1);
        const float phi = kTwoPi * s;
        const Vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        const Vec3 position = Vec3(0.0f, top ? centre : -centre, 0.0f) + normal * radius;
        return GridPoint{position, normal, Vec2(s, 0.5f - position.y)};
    });
    return finish(std::move(mesh));
}

// The outer radius stays 0.5: a tube of 0.1 runs round a ring of 0.4 and leaves a hole of radius
// 0.3. The upper limit of 0.25 is where the hole closes; a thicker tube would cut into itself.
MeshData MeshData::torus(float tubeRadius, int segments, int tubeSegments) {
    tubeRadius = std::clamp(tubeRadius, 0.01f, 0.25f);
    segments = std::max(segments, 3);
    tubeSegments = std::max(tubeSegments, 3);
    const float ringRadius = 0.5f - tubeRadius;
    MeshData mesh;
    addGrid(mesh, segments, tubeSegments, [&](int i, int j) {
        const float s = static_cast<float>(i) / static_cast<float>(segments);
        const float t = static_cast<float>(j) / static_cast<float>(tubeSegments);
        const float phi = kTwoPi * s, psi = kTwoPi * t;
        const Vec3 around(std::cos(phi), 0.0f, std::sin(phi));
        const Vec3 normal = around * std::cos(psi) + Vec3(0.0f, std::sin(psi), 0.0f);
        return GridPoint{around * ringRadius + normal * tubeRadius, normal, Vec2(s, t)};
    });
    return finish(std::move(mesh));
}

MeshData MeshData::roundedBox(float rounding, int roundingSegments) {
    rounding = std::clamp(rounding, 0.0f, 0.5f);
    // With no rounding, the points would coincide with their cores below and normalize would
    // divide by zero, so a plain box is returned.
    if (rounding < 1e-3f) {
        return box();
    }
    roundingSegments = std::max(roundingSegments, 1);
    // Grid lines crowd into the rounded bands at both ends of each face, evenly spaced in angle.
    std::vector<float> coords;
    for (int k = 0; k <= roundingSegments; ++k) {
        const float angle = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(roundingSegments);
        // Rounding 0.2 with 2 segments gives 0, about 0.059 and 0.2; the mirrored loop below adds
        // 0.8, about 0.941 and 1.
        coords.push_back(rounding * (1.0f - std::cos(angle)));
    }
    for (int k = roundingSegments; k >= 0; --k) {
        const float value = 1.0f - coords[static_cast<size_t>(k)];
        // At rounding 0.5 both halves contain 0.5; skipping the repeat avoids a column of cells
        // with no width.
        if (value > coords.back() + 1e-6f) {
            coords.push_back(value);
        }
    }
    MeshData mesh;
    for (const CubeFace& face : kCubeFaces) {
        addCubeFace(mesh, face, coords);
    }
    // Pull each point onto the surface at distance `rounding` from the inner box.
    const Vec3 inner(0.5f - rounding);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // The core is the nearest point of the inner box. With rounding 0.2, (0.1, 0.1, 0.5) has
        // core (0.1, 0.1, 0.3) and stays put, while the corner (0.5, 0.5, 0.5) has core (0.3, 0.3,
        // 0.3) and moves in to about 0.415 on each axis. Points shared by neighbouring faces get
        // equal normals, so the edges shade smoothly.
        const Vec3 core = glm::clamp(mesh.positions[i], -inner, inner);
        const Vec3 normal = glm::normalize(mesh.positions[i] - core);
        mesh.positions[i] = core + normal * rounding;
        mesh.normals[i] = normal;
    }
    return finish(std::move(mesh));
}

} // namespace sq
