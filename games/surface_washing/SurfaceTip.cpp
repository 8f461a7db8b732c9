/*
 * Shows a hint when the player hesitates before using a tool, and removes it once play starts.
 * Each sequence waits, then checks the controller's started flag before making a copy; update
 * watches the same flags and destroys the copy by its tag. The first hint begins in start, the
 * second when the controller calls createTip2.
 */
#include "games/surface_washing/SurfaceTip.h"

#include "games/surface_washing/SurfaceKit.h"
#include "games/surface_washing/SurfaceLevel.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

namespace sq {

namespace {

// Seconds each hint waits for the player before it shows.
constexpr float kTipWait = 1.5f;
constexpr float kTip2Wait = 2.5f;

} // namespace

void SurfaceTip::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<SurfaceLevel>();
    spawnKit_ = controller.getComponent<SurfaceKit>();
}

void SurfaceTip::start() {
    startSequence(createTip());
}

void SurfaceTip::createTip2() {
    startSequence(createTip2Sequence());
}

bool SurfaceTip::showTip() {
    const SurfaceKit* kit = spawnKit_.get();
    if (kit == nullptr || kit->tip.empty()) {
        return false;
    }
    engine().content().instantiate(scene(), kit->tip, Vec3(0.0f), kIdentity);
    return true;
}

Sequence SurfaceTip::createTip() {
    co_await waitSeconds(kTipWait);
    const SurfaceLevel* logic = logic_.get();
    // showTip stands last because it makes the copy; placed earlier, it would show a hint to a
    // player who has already started.
    if (logic != nullptr && !logic->gameIsStarted1 && showTip()) {
        tipIsCreated_ = true;
    }
}

Sequence SurfaceTip::createTip2Sequence() {
    // The wait runs from the start of the 1.5 s hand-over, so this hint comes about 1 s into the
    // wash step.
    co_await waitSeconds(kTip2Wait);
    const SurfaceLevel* logic = logic_.get();
    if (logic != nullptr && !logic->gameIsStarted2 && showTip()) {
        tipIsCreated2_ = true;
    }
}

void SurfaceTip::update() {
    const SurfaceLevel* logic = logic_.get();
    if (logic == nullptr) {
        return;
    }
    if (logic->gameIsStarted1 && !toggle_) {
        if (tipIsCreated_) {
            scene().destroy(scene().findWithTag("Tip"));
        }
        // Set even when no hint was made, since the started flag then keeps createTip from making
        // one later.
        toggle_ = true;
    }
    if (logic->gameIsStarted2 && !toggle2_) {
        if (tipIsCreated2_) {
            scene().destroy(scene().findWithTag("Tip"));
        }
        toggle2_ = true;
    }
}

} // namespace sq
