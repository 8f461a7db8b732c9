// Rays and segments of CollisionWorld: nearest hit, triggers, limits, scaled shapes, one-collider rays.
#include "platform/physics/CollisionWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sq {
namespace {

// Leaves room for single-precision rounding while staying far below the 0.1 margins that decide
// the hits and misses here.
constexpr float kTolerance = 1e-3f;
const Vec3 kForward{0.0f, 0.0f, 1.0f};

// Compares each component separately, so a failure shows which axis is off; the text tells apart
// the vectors checked in one test.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class Rays : public ::testing::Test {
protected:
    // Colliders are solid unless asked otherwise and are not turned, which lets the tests work out
    // the hit distances by simple addition. No step follows: the casts here run on poses as they
    // were just set.
    ColliderId make(ColliderShape shape, Vec3 position, bool trigger = false, Vec3 scale = Vec3{1.0f}) {
        ColliderId id;
        const Status status = world.create({std::move(shape), trigger, true, 0}, id);
        EXPECT_TRUE(status.ok()) << status.error;
        EXPECT_TRUE(world.setPose(id, position, kIdentity, scale));
        return id;
    }

    CollisionWorld world;
};

// A plain TEST with its own world per pass, because the second creation order has to start without
// the boxes of the first.
TEST(RaysNearest, HitTheNearestOfTwoWhicheverWasMadeFirst) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
        CollisionWorld world;
        // The lambda returns an id, so a failed create can be reported only with EXPECT; ASSERT
        // needs a function returning void.
        const auto makeBox = [&world](float z) {
            ColliderId id;
            EXPECT_TRUE(world.create({BoxShape{}, false, true, 0}, id).ok());
            world.setPose(id, {0.0f, 0.0f, z}, kIdentity);
            return id;
        };
        const ColliderId first = makeBox(nearFirst ? 5.0f : 10.0f);
        const ColliderId second = makeBox(nearFirst ? 10.0f : 5.0f);
        const ColliderId nearBox = nearFirst ? first : second;
        const ColliderId farBox = nearFirst ? second : first;

        // The near box is centered at z = 5 with half size 0.5, so its front face is 4.5 away. The
        // normal points back toward the ray's origin.
        const auto hit = world.raycast(Vec3{0.0f}, kForward);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, nearBox);
        EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
        expectNear(hit->point, {0.0f, 0.0f, 4.5f}, "point");
        expectNear(hit->normal, {0.0f, 0.0f, -1.0f}, "normal");
        // From beyond both, looking back (a direction of any length), the far one is nearest
        const auto back = world.raycast({0.0f, 0.0f, 20.0f}, -kForward * 3.0f);
        // The far box's back face is at z = 10.5, which is 9.5 from the origin at 20. The
        // direction has length 3, so a distance counted in multiples of the direction would come
        // out as about 3.17 instead.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->collider, farBox);
        EXPECT_NEAR(back->distance, 9.5f, kTolerance);
        expectNear(back->normal, kForward, "normal back");
    }
}

// raycast takes no trigger flag and hits triggers; segmentCast takes an end point and a last
// argument that lets triggers in.
TEST_F(Rays, RaysHitTriggersAndParticleSegmentsSkipThemUnlessAsked) {
    const ColliderId trigger = make(SphereShape{}, {0.0f, 0.0f, 3.0f}, true);
    const ColliderId wall = make(BoxShape{}, {0.0f, 0.0f, 6.0f});
    const auto ray = world.raycast(Vec3{0.0f}, kForward);
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(ray->collider, trigger);
    EXPECT_NEAR(ray->distance, 2.5f, kTolerance);
    expectNear(ray->normal, {0.0f, 0.0f, -1.0f}, "sphere normal");

    // The trigger's surface at z = 2.5 lies in the way, and the segment must go on through it to
    // the wall's face at 5.5.
    const auto particle = world.segmentCast(Vec3{0.0f}, {0.0f, 0.0f, 8.0f}, false);
    ASSERT_TRUE(particle.has_value());
    EXPECT_EQ(particle->collider, wall);
    EXPECT_NEAR(particle->distance, 5.5f, kTolerance);
    const auto withTriggers = world.segmentCast(Vec3{0.0f}, {0.0f, 0.0f, 8.0f}, true);
    ASSERT_TRUE(withTriggers.has_value());
    EXPECT_EQ(withTriggers->collider, trigger);
    // Ends 0.1 before the wall's face, so the only thing on the way is the trigger, which is
    // skipped.
    EXPECT_FALSE(world.segmentCast(Vec3{0.0f}, {0.0f, 0.0f, 5.4f}, false).has_value());
}

TEST_F(Rays, MissWhatIsBehindTheOriginOrPastTheLimit) {
    make(BoxShape{}, {0.0f, 0.0f, -5.0f});
    make(BoxShape{}, {0.0f, 0.0f, 5.0f});
    struct Case {
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        bool hits;
    };
    // Even an infinite limit is cut to a finite length. The first face on the way is at z = -5.5:
    // from -990 it is 984.5 away and gets hit, from -1100 it is 1094.5 away and does not.
    const float unlimited = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {{0.0f, 0.0f, 6.0f}, kForward, unlimited, false}, // both boxes behind
        {{0.0f, 3.0f, 0.0f}, kForward, unlimited, false}, // passes above
        {Vec3{0.0f}, kForward, 4.4f, false},              // stops short of the face at 4.5
        {Vec3{0.0f}, kForward, 4.6f, true},
        {Vec3{0.0f}, kForward, 0.0f, false},
        {Vec3{0.0f}, Vec3{0.0f}, unlimited, false},         // no direction
        {{0.0f, 0.0f, -990.0f}, kForward, unlimited, true}, // the far box within the unlimited length
        {{0.0f, 0.0f, -1100.0f}, kForward, unlimited, false},
    };
    // A zero direction or a limit of zero must give no hit, without any error for the caller to
    // handle.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(world.raycast(cases[i].origin, cases[i].direction, cases[i].maxDistance).has_value(),
                  cases[i].hits)
            << "case " << i;
    }
}

TEST_F(Rays, DisabledCollidersAreNeverHit) {
    const ColliderId nearBox = make(BoxShape{}, {0.0f, 0.0f, 5.0f});
    // Made a trigger, so the last check can ask for triggers and still find nothing once this box
    // is disabled too.
    const ColliderId farBox = make(BoxShape{}, {0.0f, 0.0f, 10.0f}, true);
    world.setEnabled(nearBox, false);
    EXPECT_EQ(world.raycast(Vec3{0.0f}, kForward)->collider, farBox);
    // Naming a disabled collider directly does not bring it back for rays.
    EXPECT_FALSE(world.raycastCollider(nearBox, Vec3{0.0f}, kForward).has_value());
    world.setEnabled(farBox, false);
    EXPECT_FALSE(world.raycast(Vec3{0.0f}, kForward).has_value());
    EXPECT_FALSE(world.segmentCast(Vec3{0.0f}, {0.0f, 0.0f, 20.0f}, true).has_value());
}

TEST_F(Rays, RaycastColliderIgnoresANearerCollider) {
    make(BoxShape{}, {0.0f, 0.0f, 5.0f});
    const ColliderId target = make(SphereShape{}, {0.0f, 0.0f, 10.0f}, true);
    const auto hit = world.raycastCollider(target, Vec3{0.0f}, kForward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, target);
    EXPECT_NEAR(hit->distance, 9.5f, kTolerance);
    EXPECT_FALSE(world.raycastCollider(target, Vec3{0.0f}, kForward, 9.0f).has_value());
    EXPECT_FALSE(world.raycastCollider(target, {3.0f, 0.0f, 0.0f}, kForward).has_value());
}

// A pose counts for rays as soon as it is set. The face is now at 20 - 0.5 = 19.5; a ray still
// using the old pose would stop at 4.5.
TEST_F(Rays, SeeNewPosesBeforeTheNextStep) {
    const ColliderId box = make(BoxShape{}, {0.0f, 0.0f, 5.0f});
    world.setPose(box, {0.0f, 0.0f, 20.0f}, kIdentity);
    const auto hit = world.raycast(Vec3{0.0f}, kForward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 19.5f, kTolerance);
}

// The ray starts at the center of a sphere of radius 2. Neither a hit at distance 0 nor one on the
// inner surface at z = 2 may come back, so the wall behind it is the answer.
TEST_F(Rays, StartingInsideAPrimitiveSkipsIt) {
    make(SphereShape{{}, 2.0f}, Vec3{0.0f});
    const ColliderId wall = make(BoxShape{}, {0.0f, 0.0f, 5.0f});
    const auto hit = world.raycast(Vec3{0.0f}, kForward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall);
}

// Each row: one collider, one ray down -y from high above (x, z), the expected hit height and normal.
struct ScaledCase {
    const char* name;
    ColliderShape shape;
    Vec3 position;
    Vec3 scale;
    float x;
    float z;
    // World height of the surface under (x, z), with scale and position already applied.
    float hitY;
    // May have any length, since the test normalizes it; slopes can be written with plain numbers
    // such as {-1, 2, 0}.
    Vec3 normal;
};

// Takes make() and the world from Rays and the row from WithParamInterface; Rays is already a
// Test, so a second Test base must not come in.
class ScaledRay : public Rays, public ::testing::WithParamInterface<ScaledCase> {};

// Checks height and distance apart from each other: the ray starts at y = 50 and points straight
// down, so a hit at height 1.5 has to report 48.5.
TEST_P(ScaledRay, HitsTheScaledSurface) {
    const ScaledCase& row = GetParam();
    const ColliderId id = make(row.shape, row.position, false, row.scale);
    const Vec3 origin{row.x, 50.0f, row.z};
    const auto hit = world.raycast(origin, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, id);
    EXPECT_NEAR(hit->point.y, row.hitY, kTolerance);
    EXPECT_NEAR(hit->distance, 50.0f - row.hitY, kTolerance);
    expectNear(hit->normal, glm::normalize(row.normal), "normal");
}

// A ramp rising along x: y = x over x in [-1, 1].
const MeshShape kRamp{{{-1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, -1, 1}}, {0, 1, 2, 0, 2, 3}};

// The mirrored box has its center at 1 * -2 = -2 and half height 1, so its top is at -1. The
// cylinder with a flat top is widened to radius 1.0, which puts x = 0.8 on the top and not beside
// it. Normals do not scale like points: stretching the ramp by 2 along x gives y = x / 2, whose
// normal is (-1, 2, 0). Mirroring turns the ramp into y = 1 - x, and its normal must still face up
// although the triangles' winding is reversed.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaledRay,
    ::testing::Values(
        ScaledCase{"box_height_scaled", BoxShape{}, Vec3{0}, {1, 3, 1}, 0, 0, 1.5f, {0, 1, 0}},
        ScaledCase{
            "box_center_scaled", BoxShape{{0, 1, 0}, Vec3{1}}, Vec3{0}, {1, 2, 1}, 0, 0, 3.0f, {0, 1, 0}},
        ScaledCase{
            "box_center_mirrored", BoxShape{{0, 1, 0}, Vec3{1}}, Vec3{0}, {1, -2, 1}, 0, 0, -1.0f, {0, 1, 0}},
        ScaledCase{"sphere_largest_scale", SphereShape{}, Vec3{0}, {3, 1, -1}, 0, 0, 1.5f, {0, 1, 0}},
        ScaledCase{"capsule_height_by_axis",
                   CapsuleShape{{}, 0.5f, 2, 1},
                   Vec3{0},
                   {1, 2, 1},
                   0,
                   0,
                   2.0f,
                   {0, 1, 0}},
        ScaledCase{"capsule_radius_by_cross",
                   CapsuleShape{{}, 0.5f, 2, 0},
                   Vec3{0},
                   {1, 1, 3},
                   0,
                   0,
                   1.5f,
                   {0, 1, 0}},
        ScaledCase{"cylinder_flat_top",
                   CylinderShape{{}, 0.5f, 2, 1},
                   Vec3{0},
                   {2, 0.5f, 1},
                   0.8f,
                   0,
                   0.5f,
                   {0, 1, 0}},
        ScaledCase{
            "cylinder_side", CylinderShape{{}, 0.5f, 2, 2}, {0, 0, 0}, {1, 2, 1}, 0, 0.5f, 1.0f, {0, 1, 0}},
        ScaledCase{"mesh_ramp", kRamp, Vec3{0}, Vec3{1}, 0.5f, 0, 0.5f, {-1, 1, 0}},
        ScaledCase{"mesh_ramp_stretched", kRamp, Vec3{0}, {2, 1, 1}, 1.0f, 0, 0.5f, {-1, 2, 0}},
        ScaledCase{"mesh_ramp_mirrored", kRamp, {0, 1, 0}, {-1, 1, 1}, 0.5f, 0, 0.5f, {1, 1, 0}}),
    [](const ::testing::TestParamInfo<ScaledCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace sq
