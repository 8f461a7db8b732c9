#pragma once
// The finish of a course (content class "Finish_5", on a trigger collider spanning the lane).
//
// No content fields. Private: the controller, found at start on the object tagged
// "GameController".
//
// On trigger entry of a collider tagged "Player" (the duck): levelComplete; "DuckFinish" on the
// Animation of the object tagged "Player"; LevelComplete on this finish's object; a warning pulse.
// The finish acts once: a duck that has finished already (a second entry, a second finish) or
// that has crashed is not taken again, so the level is never counted twice and a crash is never
// turned into a win.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_5;

class Finish_5 final : public Component {
public:
    static void describe(ClassBuilder<Finish_5>& c);

    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    // The controller found at start, or now when a contact comes before the start call (the
    // course is laid out in the frame whose physics step may already see the duck).
    Logic_5* controller();

    ComponentRef<Logic_5> logic_;
};

} // namespace sq
