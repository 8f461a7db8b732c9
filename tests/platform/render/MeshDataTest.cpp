/*
 * Runs every built-in mesh through the same checks of validity, normals, bounds and winding, then
 * tests the mesh builders with extreme parameters, the validator's messages and the library's
 * handling of added meshes. The parameterised tests take a row of the table, look its name up in
 * one shared library and measure the mesh against that row. The remaining tests build their own
 * data, so they can break it freely.
 */
#include "platform/render/MeshData.h"

#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

struct Primitive {
    const char* name;
    bool convex; // every surface point faces away from the centre
    Vec3 extent; // expected half size
};

// The name is both the library key and the suffix of the test's name. Plane and torus are not
// convex: the plane passes through the centre, and the inner side of the ring faces it.
const Primitive kPrimitives[] = {
    {"box", true, {0.5f, 0.5f, 0.5f}},      {"sphere", true, {0.5f, 0.5f, 0.5f}},
    {"cylinder", true, {0.5f, 0.5f, 0.5f}}, {"capsule", true, {0.25f, 0.5f, 0.25f}},
    {"cone", true, {0.5f, 0.5f, 0.5f}},     {"plane", false, {0.5f, 0.0f, 0.5f}},
    {"torus", false, {0.5f, 0.15f, 0.5f}},  {"roundedBox", true, {0.5f, 0.5f, 0.5f}},
};

class PrimitiveTest : public testing::TestWithParam<Primitive> {
protected:
    static const MeshLibrary& library() {
        // Built on the first call and shared by all the parameterised tests; being const, it can't
        // carry changes from one test to another.
        static const MeshLibrary meshes;
        return meshes;
    }
};

TEST_P(PrimitiveTest, IsValidWithUnitNormalsAndUnitBounds) {
    const MeshHandle handle = library().find(GetParam().name);
    ASSERT_TRUE(handle.valid());
    const MeshData& mesh = *library().get(handle);
    EXPECT_TRUE(mesh.validate().ok()) << mesh.validate().error;
    for (const Vec3& normal : mesh.normals) {
        ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    }
    const Vec3 extent = GetParam().extent;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.boundsMax()[axis], extent[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(mesh.boundsMin()[axis], -extent[axis], 1e-3f) << "axis " << axis;
    }
}

TEST_P(PrimitiveTest, TrianglesFaceTheirNormalsAndPointOutward) {
    const MeshData& mesh = *library().get(library().find(GetParam().name));
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // The cross product of two edges is as long as twice the triangle's area, so zero length
        // means the corners coincide or lie on one line. Its direction follows the order a, b, c,
        // which is how the winding is compared with the normal.
        const Vec3 face =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3 << " has no area";
        ASSERT_GT(glm::dot(face, mesh.normals[a]), 0.0f)
            << "triangle " << t / 3 << " winds against its normal";
        if (GetParam().convex) {
            // The meshes are centred on the origin, so the triangle's middle also serves as the
            // direction outward from the centre.
            const Vec3 centre = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
            ASSERT_GT(glm::dot(face, centre), 0.0f) << "triangle " << t / 3 << " faces inward";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Library, PrimitiveTest, testing::ValuesIn(kPrimitives),
                         [](const testing::TestParamInfo<Primitive>& info) {
                             return std::string(info.param.name);
                         });

TEST(MeshDataTest, ParametersOutOfRangeStillGiveValidMeshes) {
    // Zero, negative and oversized arguments must be brought into range by the builders
    // themselves, since none of them returns a status.
    const MeshData meshes[] = {
        MeshData::sphere(0, 0),        MeshData::cylinder(-4),     MeshData::capsule(2.0f, 1, 0),
        MeshData::torus(0.9f, 2, 2),   MeshData::cone(1),          MeshData::plane(0),
        MeshData::roundedBox(5.0f, 0), MeshData::roundedBox(0.0f), MeshData::box(0),
    };
    for (const MeshData& mesh : meshes) {
        EXPECT_TRUE(mesh.validate().ok()) << mesh.validate().error;
        EXPECT_LE(mesh.boundsMax().x, 0.5f + 1e-5f);
    }
}

TEST(MeshDataTest, RoundedBoxKeepsFlatFacesAndRoundsCorners) {
    const MeshData mesh = MeshData::roundedBox(0.2f, 4);
    // The middle of each face is flat at 0.5; no point reaches the sharp corner.
    float nearestToCorner = 10.0f;
    for (const Vec3& p : mesh.positions) {
        // Radius 0.2 leaves an inner box of half size 0.3, and no point may lie more than 0.2 from
        // it. The middle of a face, (0.5, 0, 0), is exactly 0.2 away; a sharp corner would be 0.2
        // * sqrt(3), about 0.35.
        EXPECT_LE(glm::length(glm::max(glm::abs(p) - Vec3(0.3f), Vec3(0.0f))), 0.2f + 1e-4f);
        nearestToCorner = std::min(nearestToCorner, glm::length(Vec3(0.5f) - p));
    }
    // The rounded surface comes no nearer to the corner than about 0.35 - 0.2 = 0.15, which leaves
    // room above 0.1.
    EXPECT_GT(nearestToCorner, 0.1f);
}

TEST(MeshDataTest, ValidateNamesWhatIsWrong) {
    MeshData triangle;
    triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // These normals point against the cross product of the edges and still validate, so winding is
    // checked only by the parameterised test.
    triangle.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    triangle.uvs = {{0, 0}, {1, 0}, {0, 1}};
    triangle.indices = {0, 1, 2};
    ASSERT_TRUE(triangle.validate().ok());

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*breakIt)(MeshData&);
        const char* message;
    };
    const Case cases[] = {
        {"index past the end", [](MeshData& m) { m.indices[2] = 3; }, "index 2 is 3"},
        {"half a triangle", [](MeshData& m) { m.indices.push_back(0); }, "not a multiple of 3"},
        {"missing uv", [](MeshData& m) { m.uvs.pop_back(); }, "one normal and one uv"},
        {"zero normal", [](MeshData& m) { m.normals[1] = Vec3(0); }, "normal 1"},
        {"not a number", [](MeshData& m) { m.positions[0].x = std::nanf(""); }, "position 0"},
        {"empty", [](MeshData& m) { m = MeshData{}; }, "no triangles"},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so the message found belongs to that one fault.
        MeshData broken = triangle;
        c.breakIt(broken);
        const Status status = broken.validate();
        EXPECT_NE(status.error.find(c.message), std::string::npos) << c.what << ": " << status.error;
    }
}

TEST(MeshLibraryTest, AddsCustomMeshesAndRefusesBadOnes) {
    MeshLibrary library;
    MeshHandle handle;
    ASSERT_TRUE(library.add("bottle", MeshData::cylinder(8), &handle).ok());
    EXPECT_EQ(library.find("bottle"), handle);
    EXPECT_EQ(library.name(handle), "bottle");
    EXPECT_EQ(library.get(handle)->positions.size(), MeshData::cylinder(8).positions.size());

    EXPECT_NE(library.add("box", MeshData::box()).error.find("already exists"), std::string::npos);
    MeshData broken = MeshData::box();
    // This index is out of range and also leaves an incomplete triangle, so only the mesh name in
    // the message is checked, not which rule was reported.
    broken.indices.push_back(100000);
    const Status bad = library.add("broken", broken);
    EXPECT_NE(bad.error.find("mesh \"broken\""), std::string::npos) << bad.error;
    EXPECT_FALSE(library.find("broken").valid());
    EXPECT_FALSE(library.find("nothing").valid());
    EXPECT_EQ(library.get(MeshHandle{}), nullptr);
    EXPECT_EQ(library.get(MeshHandle{9999}), nullptr);
}

} // namespace
} // namespace sq
