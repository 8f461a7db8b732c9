/*
 * Feeds JSON text through readEasingCurve and checks the resulting curve or the error. Content is
 * either a curve name or a list of [t, v] keys. Each accepted sample is also written with
 * writeEasingCurve and read again, so reader and writer must agree; refused content must leave the
 * caller's curve as it was.
 */
#include "platform/tween/EasingCurve.h"

#include <gtest/gtest.h>
#include <string>

namespace sq {
namespace {

using nlohmann::json;

struct CurvePoint {
    const char* content; // the field's value as content writes it
    float t;
    float expected;
};

// Names go through the tween curves (clamped to [0, 1]); keys join by straight lines and hold
// their end values outside.
const CurvePoint kPoints[] = {
    {"\"linear\"", 0.25f, 0.25f},
    {"\"easeInQuad\"", 0.5f, 0.25f},
    {"\"easeInOutSine\"", 1.5f, 1.0f},
    {"\"easeOutQuint\"", -0.5f, 0.0f},
    {"[[0, 0], [0.5, 0.8], [1, 1]]", 0.25f, 0.4f},
    {"[[0, 0], [0.5, 0.8], [1, 1]]", 0.75f, 0.9f},
    {"[[0, 0], [0.5, 0.8], [1, 1]]", 0.5f, 0.8f},
    {"[[0.2, 0.1], [0.6, 0.5]]", 0.0f, 0.1f},
    {"[[0.2, 0.1], [0.6, 0.5]]", 3.0f, 0.5f},
    {"[[0, 0.7]]", 0.4f, 0.7f},
};

TEST(EasingCurveTest, ContentCurvesEvaluateAsNamedOrKeyed) {
    for (const CurvePoint& point : kPoints) {
        SCOPED_TRACE(std::string(point.content) + " at " + std::to_string(point.t));
        EasingCurve curve;
        const Status status = readEasingCurve(json::parse(point.content), curve);
        ASSERT_TRUE(status.ok()) << status.error;
        // Between the keys (0, 0) and (0.5, 0.8), t = 0.25 lies halfway and gives 0.4; t = 3 lies
        // past a last key of (0.6, 0.5) and gives 0.5.
        EXPECT_NEAR(curve.evaluate(point.t), point.expected, 1e-5f);

        // Written back, it reads as the same curve
        EasingCurve again;
        ASSERT_TRUE(readEasingCurve(writeEasingCurve(curve), again).ok());
        EXPECT_FLOAT_EQ(again.evaluate(point.t), curve.evaluate(point.t));
    }
}

TEST(EasingCurveTest, TheDefaultIsTheStraightLineHeldAtOne) {
    const EasingCurve curve;
    EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f), 1.0f);
    // The default is written as its two keys, not as the name of the linear curve.
    EXPECT_EQ(writeEasingCurve(curve), json::parse("[[0, 0], [1, 1]]"));
}

struct BadCurve {
    const char* content;
    const char* message; // a part of the error
};

// The bracketed number is the zero-based index of the offending key. For t = 0, 0.5, 0.5 it is 2,
// since an equal t is refused like a smaller one.
const BadCurve kBadCurves[] = {
    {"\"easeSideways\"", "no easing curve named \"easeSideways\""},
    {"3", "expected an easing curve name or a list of keys"},
    {"[]", "expected an easing curve name or a list of keys"},
    {"[[0, 0], [1]]", "[1]: expected a key [t, v]"},
    {"[[0, 0], \"x\"]", "[1]: expected a key [t, v]"},
    {"[[0, 0], [0.5, 1], [0.5, 2]]", "[2]: keys need strictly increasing t"},
    {"[[1, 0], [0, 1]]", "[1]: keys need strictly increasing t"},
};

TEST(EasingCurveTest, BadContentIsRefusedWithWhatIsWrongAndLeavesTheCurve) {
    for (const BadCurve& bad : kBadCurves) {
        SCOPED_TRACE(bad.content);
        // InQuad gives 0.25 at t = 0.5 where a default curve gives 0.5, so a failed read that
        // reset the curve would show.
        EasingCurve curve = EasingCurve::named(Ease::InQuad);
        const Status status = readEasingCurve(json::parse(bad.content), curve);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.error.find(bad.message), std::string::npos) << status.error;
        EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.25f) << "the curve is untouched";
    }
}

} // namespace
} // namespace sq
