#include "games/sorting/Touch_3.h"

#include "games/sorting/Logic_3.h"
#include "platform/physics/scene/PointerPick.h"
#include "platform/render/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "shell/UI.h"

namespace sq {

namespace {

// Presses pick nothing for this long after a drop.
constexpr float kDropBlock = 0.2f;

} // namespace

void Touch_3::describe(ClassBuilder<Touch_3>& c) {
    c.field("dropPos", &Touch_3::dropPos);
}

void Touch_3::start() {
    logic_ = scene().findWithTag("GameController").getComponent<Logic_3>();
}

SceneObject Touch_3::returnClickedObject() {
    const Logic_3* controller = logic_.get();
    if (controller == nullptr) {
        return {};
    }
    const SceneObject bottle = objectUnderPointer(engine());
    if (!bottle || !bottle.compareTag("Detergent") || controller->levelComplete) {
        return {};
    }
    dropPos = bottle.position();
    return bottle;
}

void Touch_3::update() {
    Logic_3* controller = logic_.get();
    const Camera* camera = Camera::main(scene());
    if (controller == nullptr || camera == nullptr) {
        return;
    }
    // Nothing reaches the level while the settings panel is open
    if (const UI* ui = scene().findComponent<UI>(); ui != nullptr && ui->isSettings) {
        return;
    }
    const Input& input = engine().input();

    // A press while a bottle is still carried (its release came in this same frame): that carry
    // ends first, so the bottle lands instead of hanging in the air
    if (input.pointerPressed() && controller->isDrag) {
        isMouseDragging_ = false;
        drop();
        controller->isDrag = false;
    }

    // The press picks
    if (input.pointerPressed()) {
        target_ = returnClickedObject();
        if (target_ && canTouch_) {
            beginCarry(*camera);
        }
    }

    // The release starts play once and drops what was carried
    if (input.pointerReleased()) {
        if (!controller->gameIsStarted && !toggle_) {
            controller->gameIsStarted = true;
            toggle_ = true;
            controller->setStep1();
        }
        isMouseDragging_ = false;
        if (controller->isDrag) {
            drop();
        }
        controller->isDrag = false;
    }

    // The carried bottle follows the pointer at the carry depth
    if (isMouseDragging_) {
        const Vec2 pointer = input.pointerPosition();
        const Vec3 under = camera->screenToWorldPoint(Vec3(pointer.x, pointer.y, screenPosition_.z));
        target_.setPosition(Vec3(under.x + offset_.x, under.y + offset_.y, kCarryDepth));
        controller->isDrag = true;
    }
}

void Touch_3::beginCarry(const Camera& camera) {
    isMouseDragging_ = true;
    // The bottle's own content says how a pick sounds
    target_.callOperation("Pick");
    screenPosition_ = camera.worldToScreenPoint(target_.position());
    const Vec2 pointer = engine().input().pointerPosition();
    offset_ = target_.position() - camera.screenToWorldPoint(Vec3(pointer.x, pointer.y, screenPosition_.z));
}

void Touch_3::drop() {
    target_.setPosition(dropPos);
    target_.callOperation("Drop");
    canTouch_ = false;
    startSequence(executeWait());
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->light();
    }
}

Sequence Touch_3::executeWait() {
    co_await waitSeconds(kDropBlock);
    canTouch_ = true;
}

} // namespace sq
