#include "platform/tween/TweenRequest.h"

#include "platform/tween/Tweens.h"

namespace sq {

TweenRequest& TweenRequest::delay(float seconds) {
    if (TweenSpec* spec = owner_->pendingSpec(index_, serial_)) {
        spec->delay = owner_->checkedSeconds(seconds, "delay", *spec);
    }
    return *this;
}

TweenRequest& TweenRequest::ease(Ease curve) {
    if (TweenSpec* spec = owner_->pendingSpec(index_, serial_)) {
        spec->ease = curve < Ease::Count ? curve : kDefaultEase;
    }
    return *this;
}

TweenRequest& TweenRequest::ease(std::string_view curveName) {
    if (TweenSpec* spec = owner_->pendingSpec(index_, serial_)) {
        spec->ease = easeFromName(curveName);
    }
    return *this;
}

TweenRequest& TweenRequest::onComplete(SceneObject target, std::string_view operation) {
    if (TweenSpec* spec = owner_->pendingSpec(index_, serial_)) {
        spec->completionObject = target.id();
        spec->completionName = owner_->internName(operation);
    }
    return *this;
}

} // namespace sq
