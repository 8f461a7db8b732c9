#include "games/sorting/Tip_3.h"

#include "games/sorting/Logic_3.h"
#include "games/sorting/SpawnKit_3.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

namespace sq {

namespace {

// Seconds the hint waits for the player.
constexpr float kTipWait = 1.5f;

} // namespace

void Tip_3::describe(ClassBuilder<Tip_3>& c) {
    c.operation("CreateTip", &Tip_3::createTip);
}

void Tip_3::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_3>();
    spawnKit_ = controller.getComponent<SpawnKit_3>();
}

void Tip_3::start() {
    createTip();
}

void Tip_3::createTip() {
    startSequence(createTipSequence());
}

Sequence Tip_3::createTipSequence() {
    co_await waitSeconds(kTipWait);
    const Logic_3* controller = logic_.get();
    const SpawnKit_3* kit = spawnKit_.get();
    if (controller == nullptr || controller->gameIsStarted || kit == nullptr || kit->tip.empty()) {
        co_return;
    }
    engine().content().instantiate(scene(), kit->tip, Vec3(0.0f), kIdentity);
    tipIsCreated_ = true;
}

void Tip_3::update() {
    const Logic_3* controller = logic_.get();
    if (toggle_ || controller == nullptr || !controller->gameIsStarted) {
        return;
    }
    if (tipIsCreated_) {
        scene().destroy(scene().findWithTag("Tip"));
    }
    toggle_ = true;
}

} // namespace sq
