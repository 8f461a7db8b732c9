#include "platform/core/Euler.h"

#include <gtest/gtest.h>
#include <random>

namespace sq {
namespace {

// How far apart two rotations turn the three axes
float rotationGap(Quat a, Quat b) {
    float gap = 0.0f;
    for (const Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
        gap = std::max(gap, glm::length(a * axis - b * axis));
    }
    return gap;
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Left-handed world, +z forward: turning about y by +90 faces +x; z turns first, then x, then y
TEST(EulerTest, KnownTurnsAndTheirOrder) {
    struct Case {
        Vec3 degrees;
        Vec3 vector;
        Vec3 turned;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // x before y: y then spins -y in place
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z before y: +x goes up, y leaves it
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z before x: +x goes up, x tips it forward
        {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
        expectNear(quatFromEuler(c.degrees) * c.vector, c.turned);
    }
}

TEST(EulerTest, AnglesComeBackAsGivenWithinTheReadBackRange) {
    const std::pair<Vec3, Vec3> cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}},
        {{350, 200, 10}, {350, 200, 10}}, {{-30, -45, -60}, {330, 315, 300}},
        {{0, 720.5f, 0}, {0, 0.5f, 0}},   {{10, 359.5f, 0.25f}, {10, 359.5f, 0.25f}},
    };
    for (const auto& [given, readBack] : cases) {
        SCOPED_TRACE(testing::Message() << given.x << ", " << given.y << ", " << given.z);
        Vec3 angles = eulerFromQuat(quatFromEuler(given));
        // 359.9999 and 0 are the same angle; compare on the circle
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(deltaDegrees(angles[i], readBack[i]), 0.0f, 2e-3f);
        }
    }
}

// Every rotation reads back as angles in [0, 360) that give the same rotation, also within a
// hair of gimbal lock (x = +-90), where all of the remaining turn is read as y
TEST(EulerTest, ReadBackGivesTheSameRotationEverywhereIncludingGimbalLock) {
    const Vec3 nearGimbal[] = {{90, 30, 0},     {270, 30, 0},     {90, 30, 40},    {-90, 10, 20},
                               {89.8f, 10, 20}, {89.99f, 10, 20}, {90.2f, 10, 20}, {270.2f, 10, 20}};
    for (const Vec3 given : nearGimbal) {
        SCOPED_TRACE(testing::Message() << given.x << ", " << given.y << ", " << given.z);
        const Quat q = quatFromEuler(given);
        EXPECT_LT(rotationGap(q, quatFromEuler(eulerFromQuat(q))), 1e-3f);
    }
    expectNear(eulerFromQuat(quatFromEuler({90, 30, 0})), {90, 30, 0}, 1e-3f);
    expectNear(eulerFromQuat(quatFromEuler({270, 30, 0})), {270, 30, 0}, 1e-3f);
    EXPECT_EQ(eulerFromQuat(quatFromEuler({90, 30, 40})).z, 0.0f);

    std::mt19937 generator(7);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    for (int i = 0; i < 20000; ++i) {
        const Quat q = quatFromEuler({angle(generator), angle(generator), angle(generator)});
        const Vec3 read = eulerFromQuat(q);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(read[axis], 0.0f);
            ASSERT_LT(read[axis], 360.0f);
        }
        ASSERT_LT(rotationGap(q, quatFromEuler(read)), 1e-3f);
    }
}

TEST(EulerTest, WrapAndShorterWayRound) {
    EXPECT_EQ(wrapDegrees(-1e-8f), 0.0f);
    EXPECT_EQ(wrapDegrees(360.0f), 0.0f);
    EXPECT_FLOAT_EQ(wrapDegrees(-90.0f), 270.0f);
    EXPECT_FLOAT_EQ(deltaDegrees(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(deltaDegrees(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(deltaDegrees(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(deltaDegrees(180.0f, 0.0f), 180.0f);
}

TEST(EulerTest, LookRotationFacesTheDirectionWithUpKept) {
    const Quat q = lookRotation({1, 0, 0});
    expectNear(q * Vec3(0, 0, 1), {1, 0, 0});
    expectNear(q * Vec3(0, 1, 0), {0, 1, 0});
    expectNear(lookRotation({0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0}); // straight up: some roll, still faces it
    EXPECT_EQ(lookRotation({0, 0, 0}), kIdentity);
}

} // namespace
} // namespace sq
