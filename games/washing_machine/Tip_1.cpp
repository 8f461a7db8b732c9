/*
 * Runs three timed hints through one coroutine: each waits, tests whether its step has already
 * ended, and copies the kit's template if not. Every frame update polls the same step test and
 * retires each hint once. Both depend on the controller that onCreate looks up by tag, and a copy
 * also needs the kit.
 */
#include "games/washing_machine/Tip_1.h"

#include "games/washing_machine/Logic_1.h"
#include "games/washing_machine/SpawnKit_1.h"
#include "platform/render/scene/Camera.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UIRect.h"

namespace sq {

namespace {

// Seconds each hint waits for the player before it shows.
constexpr float kTip1Wait = 1.5f;
constexpr float kTip2Wait = 2.5f;
constexpr float kTip3Wait = 1.5f;
// The hint of the detergent step (element 1 of the kit's tip list).
constexpr int kDetergentHint = 1;

} // namespace

void Tip_1::describe(ClassBuilder<Tip_1>& c) {
    c.operation("CreateTip2", &Tip_1::createTip2).operation("CreateTip3", &Tip_1::createTip3);
}

void Tip_1::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_1>();
    spawnKit_ = controller.getComponent<SpawnKit_1>();
}

void Tip_1::start() {
    // A retry start has no hint 1
    if (!Logic_1::gameOver1 && !Logic_1::gameOver2) {
        startSequence(createTip(0, kTip1Wait));
    }
}

void Tip_1::createTip2() {
    startSequence(createTip(1, kTip2Wait));
}

void Tip_1::createTip3() {
    startSequence(createTip(2, kTip3Wait));
}

bool Tip_1::stepEnded(int hint) const {
    const Logic_1* controller = logic_.get();
    if (controller == nullptr) {
        // Without a controller no step counts as ended, so createTip tests for the controller
        // separately.
        return false;
    }
    switch (hint) {
    case 0:
        return controller->gameIsStarted1;
    case 1:
        return controller->gameIsStarted2;
    default:
        return controller->gameIsStarted3;
    }
}

Sequence Tip_1::createTip(int hint, float wait) {
    co_await waitSeconds(wait);
    const SpawnKit_1* kit = spawnKit_.get();
    const std::size_t i = static_cast<std::size_t>(hint);
    // Tested after the wait because the player may act during it: a bottle chosen 2 s into the
    // detergent step means hint 2 is not made.
    if (logic_.get() == nullptr || stepEnded(hint) || kit == nullptr || i >= kit->tip.size() ||
        kit->tip[i].empty()) {
        co_return;
    }
    const SceneObject copy = engine().content().instantiate(scene(), kit->tip[i], Vec3(0.0f), kIdentity);
    if (hint == kDetergentHint) {
        pointAtWantedBottle(copy);
    }
    tipIsCreated_[i] = true;
}

void Tip_1::pointAtWantedBottle(SceneObject hint) {
    // The fingertip goes to the wanted bottle's centre on screen, so a player who follows the hand
    // taps the bottle the cloud asks for
    const SceneObject bottle = scene().findByName("Detergent" + std::to_string(Logic_1::gameVar));
    const Camera* camera = Camera::main(scene());
    UIRect* rect = hint.find("Point").getComponent<UIRect>();
    const Canvas* canvas = hint.getComponent<Canvas>();
    if (!bottle || camera == nullptr || rect == nullptr || canvas == nullptr) {
        return;
    }
    const Vec3 onScreen = camera->worldToScreenPoint(bottle.position());
    const Vec2 screen = engine().input().screenSize();
    const float scale = canvas->scaleFactor(screen);
    // A point at or behind the camera has no usable screen position, and the scale is a divisor
    // below.
    if (onScreen.z <= 0.0f || scale <= 0.0f) {
        return;
    }
    // The offset is taken from the screen centre, then turned from pixels into canvas units. On a
    // 1080 x 1920 screen at scale 2, a bottle at (740, 1160) gives (100, 100).
    rect->anchoredPosition = (Vec2(onScreen.x, onScreen.y) - 0.5f * screen) / scale;
    rect->place();
}

void Tip_1::update() {
    for (int hint = 0; hint < 3; ++hint) {
        const std::size_t i = static_cast<std::size_t>(hint);
        if (toggle_[i] || !stepEnded(hint)) {
            continue;
        }
        // A step that ended during the wait leaves no copy to destroy, but the hint is still
        // marked as done.
        if (tipIsCreated_[i]) {
            scene().destroy(scene().findWithTag("Tip"));
        }
        toggle_[i] = true;
    }
}

} // namespace sq
