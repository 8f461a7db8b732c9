#include "games/tunnel/Tip_7.h"

#include "games/tunnel/Logic_7.h"
#include "games/tunnel/SpawnKit_7.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

namespace sq {

namespace {

// The hint waits this long for the first steering.
constexpr float kTipWait = 0.5f;

} // namespace

void Tip_7::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_7>();
    spawnKit_ = controller.getComponent<SpawnKit_7>();
}

void Tip_7::start() {
    startSequence(createTip());
}

Sequence Tip_7::createTip() {
    co_await waitSeconds(kTipWait);
    const Logic_7* logic = logic_.get();
    const SpawnKit_7* kit = spawnKit_.get();
    if (logic == nullptr || logic->gameIsStarted || kit == nullptr || kit->tip.empty()) {
        co_return;
    }
    engine().content().instantiate(scene(), kit->tip, Vec3(0.0f), kIdentity);
    tipIsCreated_ = true;
}

void Tip_7::update() {
    const Logic_7* logic = logic_.get();
    if (toggle_ || logic == nullptr || !(logic->gameIsStarted || logic->playerIsDead)) {
        return;
    }
    if (tipIsCreated_) {
        scene().destroy(scene().findWithTag("Tip"));
    }
    toggle_ = true;
}

} // namespace sq
