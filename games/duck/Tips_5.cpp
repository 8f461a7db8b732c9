#include "games/duck/Tips_5.h"

#include "games/duck/Logic_5.h"
#include "games/duck/SpawnKit_5.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

namespace sq {

void Tips_5::describe(ClassBuilder<Tips_5>&) {}

void Tips_5::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_5>();
    spawnKit_ = controller.getComponent<SpawnKit_5>();
}

void Tips_5::start() {
    startSequence(createTip());
}

Sequence Tips_5::createTip() {
    co_await waitSeconds(kWait);
    const Logic_5* logic = logic_.get();
    const SpawnKit_5* kit = spawnKit_.get();
    if (logic == nullptr || logic->gameIsStarted || kit == nullptr || kit->tip.empty()) {
        co_return;
    }
    engine().content().instantiate(scene(), kit->tip, Vec3(0.0f), kIdentity);
    tipIsCreated_ = true;
}

void Tips_5::update() {
    const Logic_5* logic = logic_.get();
    if (toggle_ || logic == nullptr || !logic->gameIsStarted) {
        return;
    }
    if (tipIsCreated_) {
        scene().destroy(scene().findWithTag("Tip"));
    }
    toggle_ = true;
}

} // namespace sq
