#include "games/pipe/Tip_4.h"

#include "games/pipe/Logic_4.h"
#include "games/pipe/SpawnKit_4.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

namespace sq {

namespace {

// The hint shows this long after the start if no tap has started play.
constexpr float kTipWait = 1.5f;

} // namespace

void Tip_4::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_4>();
    spawnKit_ = controller.getComponent<SpawnKit_4>();
}

void Tip_4::start() {
    startSequence(createTip());
}

Sequence Tip_4::createTip() {
    co_await waitSeconds(kTipWait);
    const Logic_4* logic = logic_.get();
    const SpawnKit_4* kit = spawnKit_.get();
    if (logic == nullptr || logic->gameIsStarted || kit == nullptr || kit->tip.empty()) {
        co_return;
    }
    engine().content().instantiate(scene(), kit->tip, Vec3(0.0f), kIdentity);
    tipIsCreated_ = true;
}

void Tip_4::update() {
    const Logic_4* logic = logic_.get();
    if (toggle_ || logic == nullptr || !logic->gameIsStarted) {
        return;
    }
    if (tipIsCreated_) {
        scene().destroy(scene().findWithTag("Tip"));
    }
    toggle_ = true;
}

} // namespace sq
