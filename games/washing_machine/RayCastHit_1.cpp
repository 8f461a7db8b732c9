#include "games/washing_machine/RayCastHit_1.h"

#include "games/washing_machine/Logic_1.h"
#include "games/washing_machine/Spinner_1.h"
#include "platform/animation/scene/Animation.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/physics/scene/PointerPick.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "shell/UI.h"

#include <array>

namespace sq {

namespace {

// The dial opens this long after the wash step begins.
constexpr float kDialOpensAfter = 1.5f;
// Seconds of turning within one hold that end hint 3.
constexpr float kTurningForHint = 0.6f;

// Add a bottle here, add it to the table template too (name, clip, liquid).
constexpr std::array<const char*, 3> kBottles{"Detergent1", "Detergent2", "Detergent3"};
constexpr std::array<const char*, 3> kLiquids{"Liquid1", "Liquid2", "Liquid3"};

} // namespace

void RayCastHit_1::describe(ClassBuilder<RayCastHit_1>& c) {
    c.operation("SetBool", &RayCastHit_1::setBool);
}

void RayCastHit_1::start() {
    logic_ = scene().findWithTag("GameController").getComponent<Logic_1>();
}

void RayCastHit_1::setBool() {
    if (Logic_1* controller = logic_.get()) {
        controller->gameIsStarted3 = true;
    }
}

void RayCastHit_1::update() {
    Logic_1* controller = logic_.get();
    if (controller == nullptr) {
        return;
    }
    // Nothing reaches the level while the settings panel is open
    if (const UI* ui = scene().findComponent<UI>(); ui != nullptr && ui->isSettings) {
        return;
    }
    const Input& input = engine().input();

    // The tap on a bottle
    if (input.pointerPressed() && !detergentToggle_) {
        const SceneObject hit = objectUnderPointer(engine());
        if (hit.compareTag("Detergent")) {
            chooseBottle(hit, *controller);
        }
    }

    // The dial opens 1.5 s into the wash step, once
    if (controller->step2 && !waitToSpinStarted_) {
        waitToSpinStarted_ = true;
        startSequence(waitToSpin());
    }

    if (input.pointerHeld()) {
        holdDial(*controller);
    } else if (controller->step2) {
        Spinner_1::isSpin = false;
        spinnerBool_ = false;
        timer_ = kTurningForHint;
    }
}

void RayCastHit_1::chooseBottle(SceneObject bottle, Logic_1& controller) {
    // Only the three bottles count: anything else tagged so would be judged on a stale choice
    int chosen = 0;
    for (std::size_t i = 0; i < kBottles.size(); ++i) {
        if (bottle.name() != kBottles[i]) {
            continue;
        }
        if (Animation* tip = bottle.getComponent<Animation>()) {
            tip->play(kBottles[i]);
        }
        if (ParticleSystem* liquid = scene().findByName(kLiquids[i]).getComponent<ParticleSystem>()) {
            liquid->play();
        }
        if (Animation* volume = scene().findByName("Volume").getComponent<Animation>()) {
            volume->play("Volume");
        }
        chosen = static_cast<int>(i) + 1;
    }
    if (chosen == 0) {
        return;
    }
    Logic_1::detergenID = chosen;

    controller.gameIsStarted2 = true;
    controller.checkVariable();
    controller.destroyCloudTip();
    controller.liquidBool = true;
    detergentToggle_ = true;
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->light();
    }
}

Sequence RayCastHit_1::waitToSpin() {
    co_await waitSeconds(kDialOpensAfter);
    canSpin_ = true;
}

void RayCastHit_1::holdDial(Logic_1& controller) {
    if (!controller.step2 || !canSpin_ || !objectUnderPointer(engine()).compareTag("Touch")) {
        return;
    }
    Spinner_1::rotate();
    Spinner_1::isSpin = true;
    // The direction reverses once per hold, after this first frame's turn
    if (!spinnerBool_) {
        Spinner_1::switchLeftRight();
        spinnerBool_ = true;
    }
    timer_ -= engine().time().deltaTime;
    if (timer_ <= 0.0f) {
        controller.gameIsStarted3 = true;
    }
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->selection();
    }
}

} // namespace sq
