/*
 * Sets up an object's entrance and exit tweens from its flags. start creates them all at once, and
 * only their delays put them in order: both delay and outDelay count from start, so with delay 0.5
 * and time 1 the exit needs an outDelay of at least 1.5 to follow a finished entrance. update adds
 * the repeated tremble. Without Tweens neither does anything.
 */
#include "shell/Motion.h"

#include "platform/tween/Tweens.h"

namespace sq {

namespace {

// Where the side entrances start and the exits end, in world x.
constexpr float kLeftEntrance = -2.5f;
constexpr float kLeftExit = -2.0f;
constexpr float kRightSide = 4.0f;
constexpr float kCheckEntrance = -500.0f;
// The praise popup's wobble, and the tremble of a shaking element.
const Vec3 kWhoopRotationShake{0.0f, 0.0f, 10.0f};
const Vec3 kWhoopScaleShake{0.2f, 0.2f, 1.0f};
const Vec3 kTremble{0.02f, 0.02f, 0.0f};
constexpr float kTrembleTime = 0.5f;

} // namespace

void Motion::describe(ClassBuilder<Motion>& c) {
    c.field("time", &Motion::time)
        .field("delay", &Motion::delay)
        .field("outTime", &Motion::outTime)
        .field("outDelay", &Motion::outDelay)
        .field("moveL", &Motion::moveL)
        .field("moveR", &Motion::moveR)
        .field("scale", &Motion::scale)
        .field("whoop", &Motion::whoop)
        .field("check", &Motion::check)
        .field("shake", &Motion::shake);
}

void Motion::start() {
    tweens_ = engine().facility<Tweens>();
    if (tweens_ == nullptr) {
        return;
    }
    const SceneObject self = object();
    const Vec3 nothing(0.0f);
    if (moveL) {
        tweens_->moveXFrom(self, kLeftEntrance, time).delay(delay).ease(Ease::OutQuint);
        tweens_->moveX(self, kLeftExit, outTime).delay(outDelay).ease(Ease::InQuint);
    }
    if (moveR) {
        // The right side is both the start and the end, so the object leaves the way it came.
        tweens_->moveXFrom(self, kRightSide, time).delay(delay).ease(Ease::OutQuint);
        tweens_->moveX(self, kRightSide, outTime).delay(outDelay).ease(Ease::InQuint);
    }
    if (scale) {
        tweens_->scaleFrom(self, nothing, time).delay(delay).ease(Ease::OutCirc);
        tweens_->scaleTo(self, nothing, outTime).delay(outDelay).ease(Ease::InCirc);
    }
    // The shakes begin at once, since delay isn't applied to them; only the shrinking at the end
    // waits, for outDelay.
    if (whoop) {
        tweens_->shakeRotation(self, kWhoopRotationShake, time);
        tweens_->shakeScale(self, kWhoopScaleShake, time);
        tweens_->scaleTo(self, nothing, outTime).delay(outDelay).ease(Ease::InCirc);
    }
    // This has an entrance only: outTime and outDelay play no part, and no tween here takes the
    // element away again.
    if (check) {
        tweens_->moveXFrom(self, kCheckEntrance, time).delay(delay).ease(Ease::OutSine);
    }
}

// Unlike the other flags, which are read once in start, shake is read each frame and can be
// switched during play.
void Motion::update() {
    // Asked for every frame; a running identical shake drops the repeat
    if (shake && tweens_ != nullptr) {
        tweens_->shakePosition(object(), kTremble, kTrembleTime);
    }
}

} // namespace sq
