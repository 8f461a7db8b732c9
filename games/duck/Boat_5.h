#pragma once
// A boat that crosses the duck's lane to and fro (content class "Boat_5", on each boat of a course,
// with a trigger collider, an Animation and a particle system on it or below it).
//
// Fields (content keys):
//   reverse  false  which way the boat travels; the start value must agree with the boat's first
//                   direction, and the boat's movement clip calls ReverseSwitch at each turn; it
//                   chooses the crash clip
// Private: the controller, found at start on the object tagged "GameController".
//
// On trigger entry, by the other collider's tag:
//   "Player" (the duck)  the boat's own Animation plays "BoatCrash" (reverse false) or
//                        "BoatCrashReverse" (true), which stops its movement; the first particle
//                        system on the boat or below it stops; playerIsDead; "DuckCrash" on the
//                        object named "Duck"; GameOver on this boat's object; a heavy pulse.
//                        A duck that has finished cannot crash: the boat then does nothing.
//   "Enemy"              only the crash clip and the stopped particle effect
//   anything else        nothing
// Operation "ReverseSwitch" flips reverse (bound to the boat's movement clip).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_5;

class Boat_5 final : public Component {
public:
    static void describe(ClassBuilder<Boat_5>& c);

    bool reverse = false;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void reverseSwitch();

private:
    // The controller found at start, or now when a contact comes before the start call (the
    // course is laid out in the frame whose physics step may already see the duck).
    Logic_5* controller();

    void crash();

    ComponentRef<Logic_5> logic_;
};

} // namespace sq
