/*
 * Plays named clips on one scene object. bind() gives the player its clips once, from start() or
 * an earlier play(); each advance then writes the pose through target_ and calls the fired events.
 * Until binding succeeds, advances and plays by name do nothing.
 */
#include "platform/animation/scene/Animation.h"

#include "platform/animation/scene/Animations.h"
#include "platform/core/Trace.h"
#include "platform/scene/FieldTraits.h"

namespace sq {

void Animation::describe(ClassBuilder<Animation>& builder) {
    builder.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .operation("Play", static_cast<void (Animation::*)()>(&Animation::play))
        .operation("Stop", &Animation::stop);
}

void Animation::bind() {
    if (bound_) {
        return;
    }
    Animations* facility = animations();
    if (facility == nullptr) {
        // bound_ is still false here, so a later call tries to bind again.
        return;
    }
    bound_ = true;
    target_ = AnimatedObject(object());
    const auto hold = [&](const ClipRef& ref) {
        // Skips a name listed twice, and a default clip that `clips` already holds.
        if (ref.empty() || player_.hasClip(ref.name)) {
            return;
        }
        if (std::shared_ptr<const AnimationClip> found = facility->findClip(ref.name)) {
            player_.addClip(std::move(found), target_, ref.name);
        }
    };
    for (const ClipRef& ref : clips) {
        hold(ref);
    }
    hold(clip);
}

void Animation::start() {
    bind();
    if (playAutomatically) {
        play();
    }
}

void Animation::play(std::string_view clipName) {
    bind();
    if (!bound_) {
        return;
    }
    if (player_.play(clipName) == PlayResult::Started) {
        Trace::global().event("clip", {{"object", objectIdJson(object())}, {"clip", std::string(clipName)}});
    }
}

void Animation::play() {
    if (!clip.empty()) {
        play(clip.name);
    }
}

void Animation::stop() {
    player_.stop();
}

void Animation::advanceAnimation(float dt) {
    if (!bound_) {
        return;
    }
    player_.advance(dt, target_);
    callEvents(player_.firedEvents());
}

} // namespace sq
