#pragma once
// The steering (content class "Joystick_7", on the steering surface: an object with its own
// collider in front of the camera). The player turns "WORLD ROTATION" about z, and with it the
// tunnel and the obstacle pieces, to bring a gap to the capsule.
//
// Fields (content keys):
//   worldRotation  none  the turnable parent "WORLD ROTATION"
//   player         none  the part of the capsule that tips 10 degrees about the world z axis in
//                        every frame of steering (a look only; its collider stays put)
// Private: minSwipeDistX (0: every sideways offset from the touch's start tips `player`),
// startPos (where the current touch began), toggle (play has started), Logic_7 (found on creation
// on the object tagged "GameController").
//
// update, while playerIsDead is false (keys and touches also steer while the settings panel is
// open, and after the level is complete):
//   left arrow held    worldRotation turns +160 degrees a second about its own z; player +10 about
//                      the world z
//   right arrow held   the same with -160 and -10
//   each touch whose ray from the main camera meets this object's own collider within 100 units
//   (a touch elsewhere does nothing, whatever its phase):
//     began   startPos := its position
//     moved   worldRotation's local z := its angle (0-360) + 0.5 x the sideways movement in pixels;
//             player tips +10 (right of startPos or on it) or -10 (left) when the touch is off
//             startPos sideways
//     ended   player's local rotation back to none
// Every steering input that turns the world starts play (gameIsStarted, once) and asks for a light
// pulse in that frame. SetBool (operation): gameIsStarted := true.
#include "platform/core/Math.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Collider;
class Logic_7;
struct Touch;

class Joystick_7 final : public Component {
public:
    static void describe(ClassBuilder<Joystick_7>& c);

    SceneObject worldRotation;
    SceneObject player;

    void onCreate() override;
    void update() override;
    void setBool();

private:
    // The key held turns by DIRECTION (+1 left, -1 right).
    void steerWithKey(float direction, Logic_7& logic);
    void steerWithTouch(const Touch& touch, Logic_7& logic);
    bool touchesSurface(const Touch& touch) const;
    void startOfPlay(Logic_7& logic);

    float minSwipeDistX_ = 0.0f;
    Vec2 startPos_{0.0f, 0.0f};
    bool toggle_ = false;
    ComponentRef<Logic_7> logic_;
};

} // namespace sq
