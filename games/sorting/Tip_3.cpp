/*
 * Gives DelayedHint what is particular to this level: the wait, the test for begun play and the
 * template to copy.
 */
#include "games/sorting/Tip_3.h"

#include "games/sorting/Logic_3.h"
#include "games/sorting/SpawnKit_3.h"
#include "platform/scene/Scene.h"

namespace sq {

namespace {

// Seconds the hint waits for the player.
constexpr float kTipWait = 1.5f;

} // namespace

Tip_3::Tip_3() : DelayedHint(kTipWait) {}

void Tip_3::describe(ClassBuilder<Tip_3>& c) {
    c.operation("CreateTip", &Tip_3::createTip);
}

void Tip_3::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_3>();
    spawnKit_ = controller.getComponent<SpawnKit_3>();
}

bool Tip_3::playHasBegun() const {
    const Logic_3* controller = logic_.get();
    // A missing controller counts as begun play, which holds the hint back.
    return controller == nullptr || controller->gameIsStarted;
}

const TemplateRef* Tip_3::hintTemplate() const {
    const SpawnKit_3* kit = spawnKit_.get();
    // Points into the kit component, which keeps ownership, so the result must not be held beyond
    // the kit's life.
    return kit != nullptr ? &kit->tip : nullptr;
}

} // namespace sq
