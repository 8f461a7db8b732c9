/*
 * Gives the base hint its two answers, whether play has begun and which template to copy, from
 * components looked up once in onCreate().
 */
#include "games/duck/Tips_5.h"

#include "games/duck/Logic_5.h"
#include "games/duck/SpawnKit_5.h"
#include "platform/scene/Scene.h"

namespace sq {

void Tips_5::describe(ClassBuilder<Tips_5>&) {}

void Tips_5::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_5>();
    spawnKit_ = controller.getComponent<SpawnKit_5>();
}

bool Tips_5::playHasBegun() const {
    const Logic_5* logic = logic_.get();
    return logic == nullptr || logic->gameIsStarted;
}

const TemplateRef* Tips_5::hintTemplate() const {
    const SpawnKit_5* kit = spawnKit_.get();
    // Points into the kit itself, so the result must not outlive the kit.
    return kit != nullptr ? &kit->tip : nullptr;
}

} // namespace sq
