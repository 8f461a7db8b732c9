/*
 * Setters look their request up again by index and serial, write into the queued values while it
 * still waits, and return the handle itself so that calls chain.
 */
#include "platform/tween/TweenRequest.h"

#include "platform/tween/Tweens.h"

namespace sq {

TweenRequest& TweenRequest::delay(float seconds) {
    if (TweenValues* values = owner_->pendingValues(index_, serial_)) {
        values->delay = owner_->checkedSeconds(seconds, "delay", *values);
    }
    return *this;
}

TweenRequest& TweenRequest::ease(Ease curve) {
    if (TweenValues* values = owner_->pendingValues(index_, serial_)) {
        // Count or anything above it, such as a bad cast, becomes kDefaultEase.
        values->ease = curve < Ease::Count ? curve : kDefaultEase;
    }
    return *this;
}

TweenRequest& TweenRequest::ease(std::string_view curveName) {
    if (TweenValues* values = owner_->pendingValues(index_, serial_)) {
        values->ease = easeFromName(curveName);
    }
    return *this;
}

TweenRequest& TweenRequest::onComplete(SceneObject target, std::string_view operation) {
    if (TweenValues* values = owner_->pendingValues(index_, serial_)) {
        // Only the id is stored; Tweens looks the object up when the tween completes.
        values->completionObject = target.id();
        values->completionName = owner_->internName(operation);
    }
    return *this;
}

} // namespace sq
