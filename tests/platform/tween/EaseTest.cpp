/*
 * Checks easing curves by value: a table pins them at start, midpoint and end, a mirror test
 * compares in and out forms at other points, and the rest cover clamping and the lookup from name
 * to curve. The last test reads the process-wide Trace, so it empties the buffer first and turns
 * buffering off when done.
 */
#include "platform/tween/Ease.h"

#include "platform/core/Trace.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

struct KnownPoint {
    Ease ease;
    float half; // the curve at t = 0.5
};

// Penner's curves at their midpoint, worked out by hand from the closed forms.
constexpr KnownPoint kMidpoints[] = {
    {Ease::Linear, 0.5f},          {Ease::Spring, 1.0510158f}, {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},   {Ease::InSine, 0.29289322f},
    {Ease::OutSine, 0.70710678f},  {Ease::InOutSine, 0.5f},    {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},
    {Ease::OutCirc, 0.86602540f},  {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},
    {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f},
    {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
};
// A new Ease value placed before Count stops the build here until the table gets a row for it.
static_assert(std::size(kMidpoints) == static_cast<std::size_t>(Ease::Count),
              "a curve is missing from the table");

TEST(EaseTest, EveryCurveStartsAtZeroPassesItsMidpointAndEndsAtOne) {
    for (const KnownPoint& point : kMidpoints) {
        SCOPED_TRACE(std::string(easeName(point.ease)));
        EXPECT_NEAR(evaluateEasing(point.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(evaluateEasing(point.ease, 0.5f), point.half, 1e-5f);
        EXPECT_NEAR(evaluateEasing(point.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
    // out(t) = 1 - in(1 - t) for every family; a swapped sign or exponent breaks it.
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint}, {Ease::InSine, Ease::OutSine},   {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce}};
    for (const auto& [in, out] : pairs) {
        SCOPED_TRACE(std::string(easeName(in)));
        for (const float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
            // With InQuad at t = 0.3, in(0.7) is 0.49, so out(0.3) must be 0.51.
            EXPECT_NEAR(evaluateEasing(out, t), 1.0f - evaluateEasing(in, 1.0f - t), 1e-4f);
        }
    }
}

TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
    // Without the clamp the square of -2 would give 4.
    EXPECT_FLOAT_EQ(evaluateEasing(Ease::InQuad, -2.0f), 0.0f);
    // The clamp is on t and not on the result: OutBack still rises to 1.0876975 at t = 0.5.
    EXPECT_FLOAT_EQ(evaluateEasing(Ease::OutBack, 3.0f), 1.0f);
}

TEST(EaseTest, NamesFindTheirCurveAndTheDefaultIsEaseOutExpo) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease ease = static_cast<Ease>(i);
        // A name the lookup did not know would come back as OutExpo, and so fail here for every
        // other curve.
        EXPECT_EQ(easeFromName(easeName(ease)), ease) << easeName(ease);
    }
    EXPECT_EQ(easeFromName("easeInOutSine"), Ease::InOutSine);
    EXPECT_EQ(easeFromName("linear"), Ease::Linear);
    EXPECT_EQ(kDefaultEase, Ease::OutExpo);
}

TEST(EaseTest, AnUnknownNameGivesTheDefaultAndOneLogLine) {
    Trace& trace = Trace::global();
    trace.setBuffering(true);
    trace.drain();
    EXPECT_EQ(easeFromName("easeInOutWobble"), Ease::OutExpo);
    // Asked twice on purpose: the repeat must give the default again without adding a second log
    // line.
    EXPECT_EQ(easeFromName("easeInOutWobble"), Ease::OutExpo);
    EXPECT_EQ(easeFromName("EaseInQuad"), Ease::OutExpo); // names are case-sensitive
    int wobbleLines = 0;
    for (const nlohmann::json& event : trace.drain()) {
        // EaseInQuad is an unknown name too, so only lines holding the first name are counted.
        if (event.value("kind", "") == "log" && event.dump().find("easeInOutWobble") != std::string::npos) {
            ++wobbleLines;
        }
    }
    trace.setBuffering(false);
    EXPECT_EQ(wobbleLines, 1);
}

} // namespace
} // namespace sq
