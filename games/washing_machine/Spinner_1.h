#pragma once
// The programme dial (content class "Spinner_1", on an object that lives through the whole attempt
// and starts before the wash step: its start sets the green range's bounds and finds the
// controller). While the player holds the dial (RayCastHit_1 calls Rotate every such frame) the
// drum speeds up, the water churns and the wash level climbs by a fixed amount per turning frame;
// letting go strictly between 0.67 and 0.92 completes the level, above 0.92 or at a full gauge is
// an over-wash, below 0.67 judges nothing.
//
// At 60 frames a second: green after 147 turning frames (0.67069), red after 202 (0.92162), full
// at the 220th (1.00375). The arithmetic is single precision, one addition per frame, so these
// counts hold on every device.
//
// No fields of its own in content. Class-wide state (StaticFields "Spinner_1.<name>"; values at
// process start), kept across scene loads; Reset puts back only the wash state:
//   speed         0          the drum's turning speed, degrees a second; its sign is the direction
//   leftRight     true       Rotate raises the speed (true) or lowers it (false); switched once
//                            per hold and never put back, so attempts carry the direction on
//   isSpin        false      the player holds the dial (written by RayCastHit_1)
//   washFinished  false      the wash was judged; Rotate no longer turns anything
//   washLevel     0          the wash level, 0 towards 1
//   _washSpeed    0.0045625  wash level per turning frame
//   _uiSpeed      0.284      degrees the gauge part "WashUI" turns per turning frame
//   isGreen, isRed  false    the level was in the green / red range at the last turning frame
//   toggle, toggle2 false    success / over-wash judged
//   _minValue, _maxValue     0, set to 0.67 and 0.92 at start
//   _waterNoise   0.04       "_GradientNoise" of the controller's waterMat
//   _waterSpeed   0.1        "_WaveSpeed" of waterMat
//   logic         none       the Logic_1 of the running attempt, found at start (a checked
//                            reference: empty again once its scene has gone)
// Per object: bubbleToggle, bubbleToggle2 (the foam ring started / raised).
//
// update, after RayCastHit_1's in the frame (put this component after it in creation order, so a
// release and a full gauge are judged in the frame they happen):
//   1 green, not held, not judged: the controller's LevelComplete
//   2 red, not held, no over-wash yet: GameOver2
//   3 full gauge, not judged: GameOver2 (while still held)
//   4 no pointer down anywhere, or judged: the drum slows by 15 a frame to 0 and the water calms
//   5 foam: the ring plays at 0.1, its rate goes to 10 a second at 0.5
// The controller's sequences run on the controller's object, so they finish even though
// GameOver2 removes the touch area and the gauge.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_1;

class Spinner_1 final : public Component {
public:
    static void describe(ClassBuilder<Spinner_1>&) {}
    static void registerStaticFields();

    static inline float speed = 0.0f;
    static inline bool leftRight = true;
    static inline bool isSpin = false;
    static inline bool washFinished = false;

    // Reset: washFinished, washLevel, speed, isGreen, isRed, toggle, toggle2 back to 0 / false.
    static void reset();
    // One turning frame. Does nothing once judged, or while no controller has started the dial in
    // the running scene.
    static void rotate();
    // leftRight := !leftRight.
    static void switchLeftRight() { leftRight = !leftRight; }

    static float washLevelNow() { return washLevel; }

    void start() override;
    void update() override;

private:
    void slowDown(Logic_1& controller);

    static inline float washLevel = 0.0f;
    static inline float _washSpeed = 0.0045625f;
    static inline float _uiSpeed = 0.284f;
    static inline bool isGreen = false;
    static inline bool isRed = false;
    static inline bool toggle = false;
    static inline bool toggle2 = false;
    static inline float _minValue = 0.0f;
    static inline float _maxValue = 0.0f;
    static inline float _waterNoise = 0.04f;
    static inline float _waterSpeed = 0.1f;
    static inline ComponentRef<Logic_1> logic;

    bool bubbleToggle_ = false;
    bool bubbleToggle2_ = false;
};

} // namespace sq
