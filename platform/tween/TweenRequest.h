#pragma once
// What a tween request returns: a handle for setting the request's remaining values in the same
// statement, e.g.
//   tweens.moveX(obj, -3.0f, 0.5f).delay(0.2f).ease(Ease::InQuad).onComplete(obj, "AddClick");
// Set the values before the frame's Tweens stage; the request is carried out there and a handle
// kept longer changes nothing. A request on an empty object gives a handle that changes nothing.
#include "platform/scene/SceneObject.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <string_view>

namespace sq {

class Tweens;

class TweenRequest {
public:
    // Seconds of game time between the request and the tween's start (0 when not set).
    TweenRequest& delay(float seconds);
    TweenRequest& ease(Ease curve);
    // By name ("easeInOutSine"); an unknown name gives the default curve and one log line.
    TweenRequest& ease(std::string_view curveName);
    // Calls `operation` on `target` (every component of it that has it, as a button does) in the
    // frame the tween completes. Not called when the tween is stopped or its object is removed.
    TweenRequest& onComplete(SceneObject target, std::string_view operation);

private:
    friend class Tweens;
    TweenRequest(Tweens* owner, std::uint32_t index, std::uint64_t serial)
        : owner_(owner), index_(index), serial_(serial) {}

    Tweens* owner_;
    std::uint32_t index_;
    std::uint64_t serial_;
};

} // namespace sq
