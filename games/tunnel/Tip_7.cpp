#include "games/tunnel/Tip_7.h"

#include "games/tunnel/Logic_7.h"
#include "games/tunnel/SpawnKit_7.h"
#include "platform/scene/Scene.h"

namespace sq {

namespace {

// The hint waits this long for the first steering.
constexpr float kTipWait = 0.5f;

} // namespace

Tip_7::Tip_7() : DelayedHint(kTipWait) {}

void Tip_7::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_7>();
    spawnKit_ = controller.getComponent<SpawnKit_7>();
}

bool Tip_7::playHasBegun() const {
    const Logic_7* logic = logic_.get();
    return logic == nullptr || logic->gameIsStarted;
}

bool Tip_7::hintIsDone() const {
    // A crash takes the hint away too
    const Logic_7* logic = logic_.get();
    return logic == nullptr || logic->gameIsStarted || logic->playerIsDead;
}

const TemplateRef* Tip_7::hintTemplate() const {
    const SpawnKit_7* kit = spawnKit_.get();
    return kit != nullptr ? &kit->tip : nullptr;
}

} // namespace sq
