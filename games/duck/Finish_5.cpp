/*
 * Ends the run as a win when the duck enters the finish. onTriggerEnter reads and writes the flags
 * of the shared Logic_5, which controller() looks up and keeps. Those flags, not a state of its
 * own, make the finish act once.
 */
#include "games/duck/Finish_5.h"

#include "games/duck/Logic_5.h"
#include "platform/animation/scene/Animation.h"
#include "platform/physics/scene/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"

namespace sq {

void Finish_5::describe(ClassBuilder<Finish_5>&) {}

void Finish_5::start() {
    controller();
}

Logic_5* Finish_5::controller() {
    if (logic_.get() == nullptr) {
        logic_ = scene().findWithTag("GameController").getComponent<Logic_5>();
    }
    return logic_.get();
}

void Finish_5::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) {
        return;
    }
    Logic_5* logic = controller();
    if (logic == nullptr || logic->levelComplete || logic->playerIsDead) {
        return;
    }
    // Raised before the clip and levelCompleteOn, so a further contact is already turned away.
    logic->levelComplete = true;
    if (Animation* duck = scene().findWithTag("Player").getComponent<Animation>()) {
        duck->play("DuckFinish");
    }
    logic->levelCompleteOn(*this);
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->warning();
    }
}

} // namespace sq
