/*
 * Connects an AnimatorState to a scene object. Calls from outside bind first and are then passed
 * to the state machine; each advance writes the pose through target_, traces a clip that started
 * and calls the fired events last.
 */
#include "platform/animation/scene/Animator.h"

#include "platform/animation/scene/Animations.h"
#include "platform/core/Trace.h"
#include "platform/scene/FieldTraits.h"

namespace sq {

void Animator::describe(ClassBuilder<Animator>& builder) {
    builder.field("animationSet", &Animator::animationSet);
}

void Animator::bind() {
    if (bound_ || animations() == nullptr) {
        return;
    }
    // Must be set before setAnimationSet(), which calls bind() itself and would otherwise recurse
    // without end.
    bound_ = true;
    target_ = AnimatedObject(object());
    if (!animationSet.empty()) {
        setAnimationSet(animationSet.name);
    }
}

void Animator::start() {
    bind();
}

void Animator::setAnimationSet(std::string_view name) {
    bind();
    Animations* facility = animations();
    // Comes before any change, so a failure leaves the current set playing under its name.
    if (facility == nullptr || !facility->prepareSet(name)) {
        return;
    }
    animationSet.name = std::string(name);
    state_.setAnimationSet(name, facility->library(), target_);
    traceStartedClip();
}

void Animator::setTrigger(std::string_view trigger) {
    // Binding first lets the set named in the content load before the trigger arrives.
    bind();
    state_.setTrigger(trigger);
}

void Animator::resetTrigger(std::string_view trigger) {
    bind();
    state_.resetTrigger(trigger);
}

void Animator::traceStartedClip() const {
    if (!state_.startedClip().empty()) {
        Trace::global().event(
            "clip", {{"object", objectIdJson(object())}, {"clip", std::string(state_.startedClip())}});
    }
}

void Animator::advanceAnimation(float dt) {
    if (!bound_) {
        return;
    }
    state_.advance(dt, target_);
    // Traced before the events, since an operation may replace the set and so change which clip
    // counts as started.
    traceStartedClip();
    callEvents(state_.firedEvents());
}

} // namespace sq
