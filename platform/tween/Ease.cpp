// The standard Penner curves written for t in [0, 1], plus the spring that overshoots once and
// settles. Names are looked up in a table built on first use; unknown names are remembered so
// each is logged only once, however often a component asks for it.
#include "platform/tween/Ease.h"

#include "platform/core/Log.h"
#include "platform/scene/StringMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace sq {

namespace {

constexpr float kPi = 3.14159265358979f;
// Makes InBack dip to about -0.1 near t = 0.42, and OutBack rise to about 1.1 at the mirrored
// point.
constexpr float kBackOvershoot = 1.70158f;
// InOutBack halves each side's height, so it needs the larger constant to keep a dip of about 0.1.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// A factor on the sine's argument, not a length of time: with 10t inside, one full wave takes 3 /
// 10 = 0.3 of the progress.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
// With 20t inside, one wave takes 4.5 / 20 = 0.225 of the progress.
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Index by Ease; keep in the enum's order.
constexpr std::array<std::string_view, static_cast<std::size_t>(Ease::Count)> kNames = {
    "linear",        "spring",         "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",
    "easeOutCubic",  "easeInOutCubic", "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",
    "easeOutQuint",  "easeInOutQuint", "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",
    "easeOutExpo",   "easeInOutExpo",  "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "easeInBack",
    "easeOutBack",   "easeInOutBack",  "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce",
    "easeOutBounce", "easeInOutBounce"};

// Plain multiplication keeps the sign of a negative base for odd exponents, which OutBack needs
// for its cube of t - 1.
float power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float inPower(float t, int exponent) {
    return power(t, exponent);
}

// The in curve turned half round: out(t) = 1 - in(1 - t). For exponent 2, t = 0.5 gives 0.75.
float outPower(float t, int exponent) {
    return 1.0f - power(1.0f - t, exponent);
}

// Two half-size curves that meet at 0.5. The factor 2^(exponent - 1) brings the first there: for a
// cube, 4 * 0.125 = 0.5. For exponent 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float inOutPower(float t, int exponent) {
    return t < 0.5f ? power(2.0f, exponent - 1) * power(t, exponent)
                    : 1.0f - power(-2.0f * t + 2.0f, exponent) / 2.0f;
}

// Four arcs of one parabola, each touching 1 where it ends. Since n = d * d, the first reaches 1
// at t = 1 / d; the later ones shift t to their own centre and rest on 0.75, 0.9375 and 0.984375.
// For t = 0.5 the second arc applies and gives 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float evaluateEasing(Ease ease, float t) {
    // Besides holding the ends, this keeps the square roots of the Circ curves and the fractional
    // power in Spring from getting negative input.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::Spring:
        // The sine term fades out through the power of 1 - t, and the last factor falls from 2.2
        // to 1, so the result is 0 at t = 0 and 1 at t = 1.
        return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
               (1.0f + 1.2f * (1.0f - t));
    case Ease::InQuad:
        return inPower(t, 2);
    case Ease::OutQuad:
        return outPower(t, 2);
    case Ease::InOutQuad:
        return inOutPower(t, 2);
    case Ease::InCubic:
        return inPower(t, 3);
    case Ease::OutCubic:
        return outPower(t, 3);
    case Ease::InOutCubic:
        return inOutPower(t, 3);
    case Ease::InQuart:
        return inPower(t, 4);
    case Ease::OutQuart:
        return outPower(t, 4);
    case Ease::InOutQuart:
        return inOutPower(t, 4);
    case Ease::InQuint:
        return inPower(t, 5);
    case Ease::OutQuint:
        return outPower(t, 5);
    case Ease::InOutQuint:
        return inOutPower(t, 5);
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo:
        // The formula alone would start at 2^-10, about 0.001, and not at 0; OutExpo has the same
        // gap at t = 1.
        return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        // Both halves give 0.5 at the middle, where the exponent is 0.
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    case Ease::InBack:
        return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack:
        // InBack turned half round, written in terms of t - 1, which is zero or negative here.
        return 1.0f + (kBackOvershoot + 1.0f) * power(t - 1.0f, 3) + kBackOvershoot * power(t - 1.0f, 2);
    case Ease::InOutBack: {
        constexpr float c = kBackInOutOvershoot;
        return t < 0.5f ? (power(2.0f * t, 2) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                        : (power(2.0f * t - 2.0f, 2) * ((c + 1.0f) * (2.0f * t - 2.0f) + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        // The offset 10.75 leaves -0.75 at t = 1, a quarter wave, so the sine is -1 there and the
        // curve arrives at 1.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        // At t = 0.5 the sine's argument is again minus a quarter wave (-1.125 of 4.5), so both
        // halves meet at 0.5.
        return t < 0.5f
                   ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                         2.0f
                   : (std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                             2.0f +
                         1.0f;
    case Ease::InBounce:
        return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
        // 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    // Not a curve; it leaves the switch and gets the linear result.
    case Ease::Count:
        break;
    }
    return t;
}

Ease easeFromName(std::string_view name) {
    static const StringMap<Ease> byName = [] {
        StringMap<Ease> map;
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            map.emplace(std::string(kNames[i]), static_cast<Ease>(i));
        }
        return map;
    }();
    static StringMap<bool> reported;

    // Known names
    if (const auto it = byName.find(name); it != byName.end()) {
        return it->second;
    }

    // Unknown names: one line each, then the default
    if (reported.find(name) == reported.end()) {
        // Holds one entry for each distinct unknown name and is not emptied here.
        reported.emplace(std::string(name), true);
        logLine("unknown easing \"" + std::string(name) + "\": using " + std::string(easeName(kDefaultEase)) +
                "; use one of linear, spring, easeInQuad ... easeInOutBounce");
    }
    return kDefaultEase;
}

std::string_view easeName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // Ease::Count and values outside the enum, negative ones included after the cast, get the name
    // of kDefaultEase.
    return index < kNames.size() ? kNames[index] : std::string_view("easeOutExpo");
}

} // namespace sq
