#pragma once
// The sorting level's drag input (content class "Touch_3", on the object tagged "MainCamera").
// A press on a bottle picks it; while the pointer is held the bottle follows it, keeping the x and
// y offset it had to the pointer at the press, at the carry depth z = 1.65 (in front of the
// shelves, where the drop readers are); the release puts it at dropPos: where it was picked up,
// or the last free slot whose reader its "Tag" collider entered on the way. After a drop, presses
// pick nothing for 0.2 s. The first release of the level, wherever it is, starts play.
//
// Each frame, in this order (nothing at all while the settings panel is open, UI.isSettings):
//   drop     a press while a bottle is still carried (Logic_3 isDrag: a release and the next
//            press in one frame) ends that carry first, as the release below does
//   press    target := the object tagged "Detergent" under the pointer (the camera's ray, first
//            collider hit), none after the level is solved; a bottle also sets dropPos to where it
//            stands. With a bottle and canTouch, the carry begins: its screen depth and its offset
//            to the pointer are taken, and operation "Pick" is called on the bottle (its sound).
//   release  the first one starts play (Logic_3 gameIsStarted, SetStep1); the carry ends; a bottle
//            that was carried (Logic_3 isDrag) goes to dropPos (operation "Drop" called on it), a light
//            pulse, 0.2 s without picking; isDrag := false.
//   carry    the bottle under the pointer as above; isDrag := true.
// A press and a release in one frame carry nothing and move nothing.
//
// Fields (content keys):
//   dropPos  [0, 0, 0]  where the carried bottle lands; Reader_3 writes it
// Private: canTouch (true), target, screenPosition (the bottle in screen pixels and depth at the
// press), offset (bottle minus the pointer's world point at that depth), isMouseDragging, toggle
// (this input started play), the controller (found at start on "GameController").
#include "platform/core/Math.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Camera;
class Logic_3;

class Touch_3 final : public Component {
public:
    static constexpr float kCarryDepth = 1.65f;

    static void describe(ClassBuilder<Touch_3>& c);

    Vec3 dropPos{0.0f};

    void start() override;
    void update() override;

private:
    // The bottle under the pointer (none after the level is solved); sets dropPos to its position.
    SceneObject returnClickedObject();
    void beginCarry(const Camera& camera);
    void drop();
    Sequence executeWait();

    bool canTouch_ = true;
    SceneObject target_;
    Vec3 screenPosition_{0.0f};
    Vec3 offset_{0.0f};
    bool isMouseDragging_ = false;
    bool toggle_ = false;
    ComponentRef<Logic_3> logic_;
};

} // namespace sq
