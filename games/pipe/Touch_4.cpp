#include "games/pipe/Touch_4.h"

#include "games/pipe/Logic_4.h"
#include "platform/physics/scene/PointerPick.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "shell/UI.h"

namespace sq {

namespace {

// One quarter turn per tap, clockwise as the camera sees it; taps wait as long after a release.
const Vec3 kQuarterTurn{0.0f, 0.0f, -90.0f};
constexpr float kTurnTime = 0.4f;
constexpr float kReleaseWait = 0.4f;

} // namespace

void Touch_4::start() {
    logic_ = scene().findWithTag("GameController").getComponent<Logic_4>();
}

void Touch_4::update() {
    // Nothing reaches the pipes while the settings panel is open
    if (const UI* ui = scene().findComponent<UI>(); ui != nullptr && ui->isSettings) {
        return;
    }
    const Input& input = engine().input();

    if (input.pointerPressed()) {
        target_ = objectUnderPointer(engine());
        Logic_4* logic = logic_.get();
        if (target_ && canTouch_ && logic != nullptr && !logic->levelComplete) {
            turn(*logic);
        }
    }

    if (input.pointerReleased()) {
        canTouch_ = false;
        startSequence(executeWait());
    }
}

void Touch_4::turn(Logic_4& logic) {
    // The first accepted tap starts play: the cloud goes, the hint goes
    if (!logic.gameIsStarted && !toggle0_) {
        logic.gameIsStarted = true;
        toggle0_ = true;
        logic.killCloud();
    }
    if (Tweens* tweens = engine().facility<Tweens>()) {
        tweens->rotateBy(target_, kQuarterTurn, kTurnTime)
            .ease(Ease::InOutCubic)
            .onComplete(target_, "AddClick");
    }
}

Sequence Touch_4::executeWait() {
    co_await waitSeconds(kReleaseWait);
    canTouch_ = true;
}

} // namespace sq
