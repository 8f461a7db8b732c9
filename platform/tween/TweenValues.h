#pragma once
// Every value of one tween request. Two requests on the same object and channel that compare
// equal here are the same tween: the later one is dropped while the first is still running.
#include "platform/core/Math.h"
#include "platform/scene/ObjectId.h"
#include "platform/tween/Ease.h"

#include <cstdint>

namespace sq {

// The kind and mode of a tween. One tween runs per object and channel; tweens on different
// channels of the same object run side by side. A from request runs on its kind's To channel.
enum class TweenChannel : std::uint8_t {
    MoveX,     // world x only
    MoveLocal, // local position
    RotateTo,  // world Euler angles, each the shorter way round
    RotateBy,  // a turn about the object's own axes
    ScaleTo,   // local scale
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Count
};

inline constexpr int kNoCompletion = -1;

struct TweenValues {
    TweenChannel channel = TweenChannel::MoveX;
    ObjectId object{};
    // The end value of a to request (MoveX reads x only), the turn of RotateBy, the +-amount per
    // axis of a shake (degrees for ShakeRotation).
    Vec3 value{0.0f};
    float time = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    ObjectId completionObject{};
    int completionName = kNoCompletion; // an interned operation name, or kNoCompletion

    bool operator==(const TweenValues&) const = default;
};

} // namespace sq
