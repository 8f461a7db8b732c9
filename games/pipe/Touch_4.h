#pragma once
// The pipe level's taps (content class "Touch_4", on one object that lives through the level): a
// press turns the first thing the ray from the main camera through the pointer hits by a quarter
// turn, and the first accepted tap starts play.
//
// No fields in content. Private: canTouch (presses are taken while it is set; initially set), the
// controller (found at start on "GameController"), target (what the last press hit), toggle0 (the
// first accepted tap was seen).
//
// update, in this order; nothing at all while the scene's UI has isSettings set (neither a press
// nor a release is seen then):
//   1 press: target := the object of the first collider on the ray (none on a miss). With a
//     target, canTouch set and the level not complete: the first such tap sets gameIsStarted and
//     calls KillCloud; then a turn of -90 degrees about the target's own z axis over 0.4 s
//     (easeInOutCubic) whose completion calls AddClick on the target. An object without Pipe_4
//     turns, and nothing counts it.
//   2 release: canTouch := false, and ExecuteWait: 0.4 s later canTouch := true. Every release
//     starts its own wait, so an older release's wait may open the taps before a newer one's has
//     run: a press that then reaches a piece still turning asks for the very same turn, which the
//     tween rule drops, so the piece turns once and its number stays in step with it.
// A press and a release in the same frame are handled in that order.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_4;

class Touch_4 final : public Component {
public:
    static void describe(ClassBuilder<Touch_4>&) {}

    void start() override;
    void update() override;

private:
    void turn(Logic_4& logic);
    Sequence executeWait();

    bool canTouch_ = true;
    ComponentRef<Logic_4> logic_;
    SceneObject target_;
    bool toggle0_ = false;
};

} // namespace sq
