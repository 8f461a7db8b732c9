/*
 * Silences the sparkle at start, polls the controller's levelComplete every frame and plays the
 * sparkle once through a delayed sequence. The toggle_ latch is needed because the flag stays up:
 * without it each later frame would start another sequence.
 */
#include "games/washing_machine/Content_1.h"

#include "games/washing_machine/Logic_1.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace sq {

namespace {

// The laundry sparkles a moment after the praise.
constexpr float kTwinkleWait = 1.5f;

} // namespace

void Content_1::describe(ClassBuilder<Content_1>& c) {
    c.field("twinkles", &Content_1::twinkles);
}

void Content_1::start() {
    logic_ = scene().findWithTag("GameController").getComponent<Logic_1>();
    if (ParticleSystem* sparkle = twinkles.get()) {
        sparkle->stop();
    }
}

void Content_1::update() {
    const Logic_1* controller = logic_.get();
    if (controller != nullptr && controller->levelComplete && !toggle_) {
        startSequence(playTwinkles());
        toggle_ = true;
    }
}

Sequence Content_1::playTwinkles() {
    co_await waitSeconds(kTwinkleWait);
    // The reference is resolved again after the wait, not held across it.
    if (ParticleSystem* sparkle = twinkles.get()) {
        sparkle->play();
    }
}

} // namespace sq
