#pragma once
// The level's touch input after the start button (content class "RayCastHit_1", on an object that
// lives through the whole attempt, ahead of Spinner_1 in creation order): the tap that chooses a
// detergent bottle and the hold on the dial's touch area. A press reaches the first collider on
// the ray from the main camera through the pointer.
//
// No fields in content. Private: spinnerBool (this hold has switched the direction), canSpin (the
// dial is open: from 1.5 s after the first frame of the wash step), timer (0.6 s of turning left
// before hint 3 ends; back to 0.6 on release), detergentToggle (a bottle was chosen: no other is
// taken in this attempt), the controller found at start on "GameController".
//
// update, in this order; nothing at all while the scene's UI has isSettings set (a release in that
// time is not seen either; a scene without a UI has no panel to open) or without a controller:
//   1 press on a collider tagged "Detergent" named "Detergent1"-"Detergent3" (first accepted tap
//     only): the bottle plays its clip of its own name, "LiquidN" plays, "Volume" plays "Volume",
//     detergenID := N, gameIsStarted2, CheckVariable (judged in this frame), DestroyCloudTip,
//     liquidBool, a light pulse
//   2 the wash step runs: the dial opens 1.5 s after the first such frame
//   3 pointer down on the collider tagged "Touch", wash step, dial open: Spinner_1::rotate,
//     isSpin := true, the direction switched once per hold (after that frame's rotate), 0.6 s of
//     turning in one hold sets gameIsStarted3, a selection pulse; a miss changes nothing
//   4 pointer up during the wash step: isSpin := false, the hold is over, timer 0.6
// Operation "SetBool": gameIsStarted3 := true (the scene may end hint 3 with it).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_1;

class RayCastHit_1 final : public Component {
public:
    static void describe(ClassBuilder<RayCastHit_1>& c);

    void start() override;
    void update() override;
    void setBool();

private:
    void chooseBottle(SceneObject bottle, Logic_1& controller);
    void holdDial(Logic_1& controller);
    Sequence waitToSpin();

    bool spinnerBool_ = false;
    bool canSpin_ = false;
    bool waitToSpinStarted_ = false;
    float timer_ = 0.6f;
    bool detergentToggle_ = false;
    ComponentRef<Logic_1> logic_;
};

} // namespace sq
