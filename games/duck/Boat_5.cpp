/*
 * Turns a boat's trigger contacts into crashes. Both tags that onTriggerEnter accepts lead to
 * crash(), which touches only the boat; a duck contact first has to pass the flags of the shared
 * Logic_5 and then ends the run there. The reverse flag, flipped through the bound operation, only
 * selects the crash clip.
 */
#include "games/duck/Boat_5.h"

#include "games/duck/Logic_5.h"
#include "platform/animation/scene/Animation.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/physics/scene/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "shell/ScenePlay.h"

namespace sq {

void Boat_5::describe(ClassBuilder<Boat_5>& c) {
    c.field("reverse", &Boat_5::reverse).operation("ReverseSwitch", &Boat_5::reverseSwitch);
}

void Boat_5::start() {
    controller();
}

Logic_5* Boat_5::controller() {
    if (logic_.get() == nullptr) {
        logic_ = scene().findWithTag("GameController").getComponent<Logic_5>();
    }
    return logic_.get();
}

void Boat_5::reverseSwitch() {
    reverse = !reverse;
}

void Boat_5::crash() {
    if (Animation* animation = object().getComponent<Animation>()) {
        animation->play(reverse ? "BoatCrashReverse" : "BoatCrash");
    }
    if (ParticleSystem* wake = object().getComponentInChildren<ParticleSystem>()) {
        wake->stop();
    }
}

void Boat_5::onTriggerEnter(Collider& other) {
    const SceneObject hit = other.object();
    if (hit.compareTag("Enemy")) {
        crash();
        return;
    }
    if (!hit.compareTag("Player")) {
        return;
    }
    Logic_5* logic = controller();
    if (logic == nullptr || logic->levelComplete) {
        return;
    }
    crash();
    // Set before gameOverOn, so whatever that call runs already sees the duck as dead.
    logic->playerIsDead = true;
    playOn(scene(), "Duck", "DuckCrash");
    logic->gameOverOn(*this);
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->heavy();
    }
}

} // namespace sq
