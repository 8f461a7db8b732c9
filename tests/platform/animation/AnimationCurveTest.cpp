/*
 * Checks the values an AnimationCurve gives between, at and beyond its keys for linear, constant
 * and smooth interpolation. The caller holds a cursor that is passed to every evaluation; it
 * starts at zero for a curve and may be kept from one call to the next. The later tests cover
 * properties instead of single values: smooth segments stay within their end keys, a key's mode
 * governs the segment after it, and a kept cursor changes no result.
 */
#include "platform/animation/AnimationCurve.h"

#include <gtest/gtest.h>
#include <random>

namespace sq {
namespace {

struct CurveCase {
    const char* what;
    Interpolation interp;
    float time;
    float expected;
};

// Keys (0, 0), (1, 1), (3, 5): two segments of different slopes
AnimationCurve threeKeys(Interpolation interp) {
    // All three keys get the same mode, so a case tests one interpolation across both segments,
    // whose slopes are 1 and 2.
    return AnimationCurve({{0.0f, 0.0f, interp}, {1.0f, 1.0f, interp}, {3.0f, 5.0f, interp}});
}

TEST(AnimationCurve, ValuesAtKnownTimes) {
    // Times outside the keys clamp to the end values: -1 gives 0 and 9 gives 5. In the smooth
    // cases the middle of a segment is the mean of its end values plus an eighth of its length
    // times the start slope minus the end slope. The second segment is 2 long, hence 3 + 0.25 x
    // 5/3.
    const CurveCase cases[] = {
        {"linear before the first key", Interpolation::Linear, -1.0f, 0.0f},
        {"linear at a key", Interpolation::Linear, 1.0f, 1.0f},
        {"linear inside the first segment", Interpolation::Linear, 0.25f, 0.25f},
        {"linear inside the second segment", Interpolation::Linear, 2.0f, 3.0f},
        {"linear after the last key", Interpolation::Linear, 9.0f, 5.0f},
        {"constant holds the key before", Interpolation::Constant, 0.99f, 0.0f},
        {"constant switches at the key", Interpolation::Constant, 1.0f, 1.0f},
        {"constant holds until the last key", Interpolation::Constant, 2.9f, 1.0f},
        {"constant at the last key", Interpolation::Constant, 3.0f, 5.0f},
        // Smooth: the first key is flat, the middle one takes the slope through its neighbours
        // (5/3, under the limit of 3 x 1), the last is flat.
        {"smooth at a key", Interpolation::Smooth, 1.0f, 1.0f},
        {"smooth first segment middle", Interpolation::Smooth, 0.5f, 0.5f - 0.125f * (5.0f / 3.0f)},
        {"smooth second segment middle", Interpolation::Smooth, 2.0f, 3.0f + 0.25f * (5.0f / 3.0f)},
    };
    for (const CurveCase& c : cases) {
        // Every case builds a new curve, so the cursor starts over with it.
        std::size_t cursor = 0;
        EXPECT_NEAR(threeKeys(c.interp).evaluate(c.time, cursor), c.expected, 1e-5f) << c.what;
    }
}

TEST(AnimationCurve, SmoothBetweenTwoKeysIsTheEaseCurve) {
    // With no inner key both ends are flat, which gives 3t² - 2t³: at 0.25 that is 0.1875 -
    // 0.03125 = 0.15625.
    const AnimationCurve curve({{0.0f, 0.0f, Interpolation::Smooth}, {1.0f, 1.0f, Interpolation::Smooth}});
    std::size_t cursor = 0;
    EXPECT_NEAR(curve.evaluate(0.25f, cursor), 0.15625f, 1e-6f);
    EXPECT_NEAR(curve.evaluate(0.5f, cursor), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.evaluate(0.75f, cursor), 0.84375f, 1e-6f);
}

TEST(AnimationCurve, SmoothNeverSwingsPastItsKeys) {
    // A peak and a sharp step: flat at the peak, limited slope at the step
    const AnimationCurve curve({{0.0f, 0.0f, Interpolation::Smooth},
                                {1.0f, 10.0f, Interpolation::Smooth},
                                {2.0f, 0.0f, Interpolation::Smooth},
                                {2.1f, 0.1f, Interpolation::Smooth},
                                {5.0f, 8.0f, Interpolation::Smooth}});
    std::size_t cursor = 0;
    const auto& keys = curve.keys();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // The keys rise and fall, so the bounds are sorted for each segment.
        const float low = std::min(keys[i].value, keys[i + 1].value);
        const float high = std::max(keys[i].value, keys[i + 1].value);
        // Step 50 lands on the next key, so both ends of a segment are sampled as well as its
        // inside.
        for (int step = 0; step <= 50; ++step) {
            const float t =
                keys[i].time + (keys[i + 1].time - keys[i].time) * static_cast<float>(step) / 50.0f;
            const float v = curve.evaluate(t, cursor);
            EXPECT_GE(v, low - 1e-5f) << "t " << t;
            EXPECT_LE(v, high + 1e-5f) << "t " << t;
        }
    }
}

TEST(AnimationCurve, KeyInterpolationIsForTheSegmentItStarts) {
    const AnimationCurve curve(
        {{0.0f, 0.0f, Interpolation::Constant}, {1.0f, 1.0f, Interpolation::Linear}, {2.0f, 3.0f}});
    std::size_t cursor = 0;
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f, cursor), 0.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(1.5f, cursor), 2.0f);
}

TEST(AnimationCurve, RememberedCursorGivesTheSameValuesAsAFreshSearch) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < 40; ++i) {
        keys.push_back(
            {static_cast<float>(i) * 0.25f, static_cast<float>((i * 7) % 5), Interpolation::Smooth});
    }
    const AnimationCurve curve(keys);
    // The fixed seed repeats the same times on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    // The keys span 0 to 9.75, so jumps can land before the first key and after the last.
    std::uniform_real_distribution<float> anyTime(-1.0f, 11.0f);
    std::size_t kept = 0;
    float t = 0.0f;
    for (int i = 0; i < 500; ++i) {
        // Mostly small steps forward, sometimes a jump anywhere
        t = (i % 7 == 0) ? anyTime(random) : t + 0.01f;
        std::size_t fresh = 0;
        ASSERT_FLOAT_EQ(curve.evaluate(t, kept), curve.evaluate(t, fresh)) << "t " << t;
        // The kept cursor serves both kinds of evaluation in turn, so neither may leave it in a
        // state that misleads the other.
        ASSERT_FLOAT_EQ(curve.evaluateStepped(t, kept), curve.evaluateStepped(t, fresh)) << "t " << t;
    }
}

} // namespace
} // namespace sq
