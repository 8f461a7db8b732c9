#include "games/pipe/Tip_4.h"

#include "games/pipe/Logic_4.h"
#include "games/pipe/SpawnKit_4.h"
#include "platform/scene/Scene.h"

namespace sq {

namespace {

// The hint shows this long after the start if no tap has started play.
constexpr float kTipWait = 1.5f;

} // namespace

Tip_4::Tip_4() : DelayedHint(kTipWait) {}

void Tip_4::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_4>();
    spawnKit_ = controller.getComponent<SpawnKit_4>();
}

bool Tip_4::playHasBegun() const {
    const Logic_4* logic = logic_.get();
    return logic == nullptr || logic->gameIsStarted;
}

const TemplateRef* Tip_4::hintTemplate() const {
    const SpawnKit_4* kit = spawnKit_.get();
    return kit != nullptr ? &kit->tip : nullptr;
}

} // namespace sq
