/*
 * Checks the seeded generator: equal seeds repeat the same draws, a few pinned values hold, and
 * ranges stay within their bounds and reach both ends. Each test seeds its own Random, so the
 * results do not depend on the order of tests.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <map>

namespace sq {
namespace {

TEST(RandomTest, SameSeedSameDraws) {
    Random a, b;
    a.seed(42);
    b.seed(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.nextU32(), b.nextU32());
    }
    b.seed(43);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        same += a.nextU32() == b.nextU32() ? 1 : 0;
    }
    EXPECT_LT(same, 3);
}

// Seed 1's first draws, pinned: a change to the generator or to our mapping of its bits would give
// other games on the phone than in the saved traces
TEST(RandomTest, SeedOneGivesFixedDrawsOnEveryMachine) {
    Random random;
    random.seed(1);
    EXPECT_EQ(random.nextU32(), 1695105466u);
    EXPECT_FLOAT_EQ(random.value(), 0.331344813f);
    // Seeding again goes back to the first draw, so the dice below do not depend on the two draws
    // above.
    random.seed(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(random.range(1, 6));
    }
    EXPECT_EQ(draws, (std::vector<int>{5, 6, 2, 6, 5, 4, 4, 1}));
}

TEST(RandomTest, IntegerRangesIncludeBothEndsEquallyOften) {
    Random random;
    random.seed(2024);
    std::map<int, int> counts;
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[random.range(1, 3)];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [value, count] : counts) {
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 3);
        EXPECT_NEAR(count, kDraws / 3, kDraws / 30) << value; // within 10 %
    }
    EXPECT_EQ(random.range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        // Bounds given the wrong way round still draw from 1 to 3.
        const int swapped = random.range(3, 1);
        EXPECT_TRUE(swapped >= 1 && swapped <= 3);
    }
}

TEST(RandomTest, RealRangesReachBothEnds) {
    Random random;
    random.seed(9);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.range(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        // Scales 2 to 4 onto 0 to 1. Of 200000 even draws about 20 fall in the lowest 1e-4, and as
        // many in the highest.
        low = std::min(low, (v - 2.0f) / 2.0f);
        high = std::max(high, (v - 2.0f) / 2.0f);
    }
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1.0f - 1e-4f);
}

} // namespace
} // namespace sq
