/*
 * Shows a hint after a wait and takes it away once. The sequence sets tipIsCreated_, which tells
 * update whether there is a hint to destroy; toggle_ then ends the checks for good.
 */
#include "shell/DelayedHint.h"

#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

namespace sq {

void DelayedHint::start() {
    createTip();
}

void DelayedHint::createTip() {
    startSequence(createTipSequence());
}

Sequence DelayedHint::createTipSequence() {
    co_await waitSeconds(wait_);
    const TemplateRef* hint = hintTemplate();
    // Asked after the wait, so play that begins during it cancels the hint.
    if (playHasBegun() || hint == nullptr || hint->empty()) {
        co_return;
    }
    engine().content().instantiate(scene(), *hint, Vec3(0.0f), kIdentity);
    tipIsCreated_ = true;
}

void DelayedHint::update() {
    if (toggle_ || !hintIsDone()) {
        return;
    }
    if (tipIsCreated_) {
        scene().destroy(scene().findWithTag("Tip"));
    }
    toggle_ = true;
}

} // namespace sq
