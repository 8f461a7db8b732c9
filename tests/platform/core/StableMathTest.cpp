#include "platform/core/StableMath.h"

#include "platform/core/Euler.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

namespace sq {
namespace {

float fromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Arguments where the C library's float versions round wrongly (on x86-64, on aarch64, or on
// both): each answer is the float nearest the true value, the same bits on every machine.
TEST(StableMathTest, GivesTheNearestFloatWhereTheFloatLibraryDiffersBetweenMachines) {
    struct Case {
        const char* what;
        float (*function)(float, float);
        std::uint32_t y, x, expected;
    };
    const Case cases[] = {
        {"atan2, x86-64's atan2f one above", [](float y, float x) { return stableAtan2(y, x); }, 0x3e9e377c,
         0x3f737870, 0x3ea0d97e},
        {"atan2, both atan2f one below", [](float y, float x) { return stableAtan2(y, x); }, 0x3f163b9c,
         0x3ead0c68, 0x3f862d65},
        {"atan2, both atan2f one above", [](float y, float x) { return stableAtan2(y, x); }, 0x3e1df330,
         0xbe8b4d38, 0x40280dc5},
        {"tan, x86-64's tanf one away", [](float x, float) { return stableTan(x); }, 0xbeeb6260, 0,
         0xbefd8031},
        {"tan, aarch64's tanf one away", [](float x, float) { return stableTan(x); }, 0xbf298c93, 0,
         0xbf47a0e6},
        {"tan, both tanf one below", [](float x, float) { return stableTan(x); }, 0x3f7f6948, 0, 0x3fc657ea},
        {"acos, both acosf one below", [](float x, float) { return stableAcos(x); }, 0x3ea2cf58, 0,
         0x3f9fa3e9},
        {"acos, both acosf one above", [](float x, float) { return stableAcos(x); }, 0x3f4b6a82, 0,
         0x3f27077a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(c.function(fromBits(c.y), fromBits(c.x))), c.expected);
    }
}

// A machine's parts read back the same angles everywhere: the gasket seal turned 18 degrees on a
// machine turned 342 read back 18.0000038 on aarch64 and 18.0000057 on x86-64 through atan2f.
TEST(StableMathTest, EulerAnglesReadBackTheSameBitsEverywhere) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(eulerFromQuat(quatFromEuler({0, 342, 18})).z), 0x41900002u);
}

TEST(StableMathTest, SlerpTurnsTheShortWayAndBlendsNearlyEqualTurns) {
    const Quat quarterY = quatFromEuler({0, 90, 0});
    struct Case {
        const char* what;
        Quat from, to;
        float t;
        Vec3 expectedDegrees;
    };
    const Case cases[] = {
        {"halfway to a quarter turn", kIdentity, quarterY, 0.5f, {0, 45, 0}},
        {"the ends", kIdentity, quarterY, 1.0f, {0, 90, 0}},
        {"the same turn written negated goes nowhere", quarterY, -quarterY, 0.5f, {0, 90, 0}},
        {"three quarters of 350 degrees the short way",
         kIdentity,
         quatFromEuler({0, 350, 0}),
         0.75f,
         {0, 352.5f, 0}},
        {"nearly the same turn", quarterY, quatFromEuler({0, 90.00001f, 0}), 0.5f, {0, 90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quat turned = stableSlerp(c.from, c.to, c.t);
        EXPECT_NEAR(glm::length(turned), 1.0f, 1e-5f);
        const Vec3 degrees = eulerFromQuat(turned);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(std::abs(deltaDegrees(degrees[axis], c.expectedDegrees[axis])), 0.0f, 1e-3f)
                << "axis " << axis;
        }
    }
}

} // namespace
} // namespace sq
