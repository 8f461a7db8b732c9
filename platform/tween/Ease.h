#pragma once
// The easing curves of tweens, also for game code that wants a curve evaluated at a point.
// Each maps progress t in [0, 1] to an eased progress with ease(0) = 0 and ease(1) = 1; Back and
// Elastic leave [0, 1] on the way, Spring overshoots once and settles.
#include <string_view>

namespace sq {

enum class Ease {
    Linear,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// What a tween uses when the request names no curve.
inline constexpr Ease kDefaultEase = Ease::OutExpo;

// The curve at t; t outside [0, 1] is clamped first.
float evaluateEasing(Ease ease, float t);

// Content and game code name curves as "linear", "spring", "easeInQuad", "easeOutQuad",
// "easeInOutQuad", ... "easeInOutBounce". An unknown name gives kDefaultEase and one log line the
// first time that name is seen.
Ease easeFromName(std::string_view name);
std::string_view easeName(Ease ease);

} // namespace sq
