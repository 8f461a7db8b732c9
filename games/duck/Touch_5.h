#pragma once
// The duck's one control (content class "Touch_5", one in the scene): while a press that began on
// the touch area is held, the duck swims forward 0.04 along its own z each rendered frame (so its
// speed follows the frame rate), playing "DuckGo" on the object named "Duck", the tail effect and
// a light pulse every frame; otherwise "DuckIdle" plays (unless the duck has crashed) and the
// tail effect stops.
//
// No content fields. Private: target (the object hit by the last press on the touch area),
// isMouseDragging (from a press on the touch area to the release), toggle (the first hold has
// started play), and, found at start, the duck (tag "Player"), the particle system of the object
// named "TailFX" and the controller (tag "GameController").
//
// Each frame, in order:
//   1 while the UI's isSettings is set nothing is handled, neither press nor release
//   2 a press this frame: a ray from the main camera through the pointer; a first hit tagged
//     "Touch" is the target and starts dragging; a press elsewhere changes nothing
//   3 a release this frame: dragging stops; idle
//   4 dragging and the level not complete: the first such frame sets gameIsStarted and starts
//     SetStep1; a crashed duck ends the frame here (no clip, the tail left as it is); else swim
//   5 idle otherwise
// The touch area is a collider tagged "Touch" in front of the camera; sliding onto it from a press
// elsewhere never starts swimming.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_5;
class ParticleSystem;
class UI;

class Touch_5 final : public Component {
public:
    static constexpr float kStep = 0.04f;

    static void describe(ClassBuilder<Touch_5>& c);

    void start() override;
    void update() override;

private:
    // The object tagged "Touch" that a press at the pointer reaches first; empty otherwise.
    SceneObject touchAreaUnderPointer();
    void swim();
    void idle(const Logic_5& logic);

    SceneObject target_;
    SceneObject player_;
    ComponentRef<ParticleSystem> tail_;
    ComponentRef<Logic_5> logic_;
    ComponentRef<UI> ui_;
    bool isMouseDragging_ = false;
    bool toggle_ = false;
};

} // namespace sq
