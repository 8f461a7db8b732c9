/*
 * Turns a held press into swimming, one step per frame, and idles otherwise. update() settles
 * isMouseDragging_ from this frame's press and release before acting on it, so the order of those
 * blocks decides how a press and a release in one frame count. Logic_5's flags link this to the
 * rest of the run: gameIsStarted is set here, while playerIsDead and levelComplete are only read.
 */
#include "games/duck/Touch_5.h"

#include "games/duck/Logic_5.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/physics/scene/Collider.h"
#include "platform/physics/scene/PhysicsSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "shell/ScenePlay.h"
#include "shell/UI.h"

namespace sq {

void Touch_5::describe(ClassBuilder<Touch_5>&) {}

void Touch_5::start() {
    player_ = scene().findWithTag("Player");
    tail_ = scene().findByName("TailFX").getComponent<ParticleSystem>();
    logic_ = scene().findWithTag("GameController").getComponent<Logic_5>();
    ui_ = scene().findComponent<UI>();
}

SceneObject Touch_5::touchAreaUnderPointer() {
    PhysicsSystem* physics = engine().facility<PhysicsSystem>();
    if (physics == nullptr) {
        return {};
    }
    const std::optional<PhysicsHit> hit = physics->raycastFromCamera(engine().input().pointerPosition());
    if (!hit || hit->collider == nullptr) {
        return {};
    }
    const SceneObject object = hit->collider->object();
    return object.compareTag("Touch") ? object : SceneObject();
}

void Touch_5::update() {
    if (const UI* ui = ui_.get(); ui != nullptr && ui->isSettings) {
        return;
    }
    Logic_5* logic = logic_.get();
    if (logic == nullptr) {
        return;
    }
    const Input& input = engine().input();
    // A quick second press: the last hold ended before this frame's press, which starts a new one
    const bool releasedBeforePress = input.pointerReleased() && input.pointerReleasedBeforePress();
    // Cleared before the press is handled: if the new press misses the touch area, the old hold
    // must not carry on.
    if (releasedBeforePress) {
        isMouseDragging_ = false;
    }
    if (input.pointerPressed()) {
        target_ = touchAreaUnderPointer();
        if (target_) {
            isMouseDragging_ = true;
        }
    }
    // A press and then a release within one frame ends here: the drag just set is cleared, so such
    // a tap neither moves the duck nor starts play.
    if (input.pointerReleased() && !releasedBeforePress) {
        isMouseDragging_ = false;
        idle(*logic);
        return;
    }
    if (isMouseDragging_ && !logic->levelComplete) {
        if (!logic->gameIsStarted && !toggle_) {
            logic->gameIsStarted = true;
            toggle_ = true;
            logic->setStep1();
        }
        if (logic->playerIsDead) {
            return;
        }
        swim();
        return;
    }
    // Also reached with the press still held once levelComplete is set, so the duck idles at the
    // finish.
    idle(*logic);
}

void Touch_5::swim() {
    player_.translate(Vec3(0.0f, 0.0f, kStep), Space::Self);
    playOn(scene(), "Duck", "DuckGo");
    playParticles(tail_);
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->light();
    }
}

void Touch_5::idle(const Logic_5& logic) {
    if (!logic.playerIsDead) {
        playOn(scene(), "Duck", "DuckIdle");
    }
    stopParticles(tail_);
}

} // namespace sq
