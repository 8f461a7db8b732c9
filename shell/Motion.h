#pragma once
// Ready-made entrance and exit movements of popups and interface elements (content class
// "Motion"), all tween requests on the component's own object. Movements act on world x only: in
// world units on a camera-space canvas, in pixels on a screen-space one.
//
// Fields (content keys; the template sets every one, there are no defaults worth relying on):
//   time, delay        entrance duration and delay (also the praise variant's shake time)
//   outTime, outDelay  exit duration, and its delay counted from start
//   moveL   enter from x = -2.5 (easeOutQuint), leave to x = -2 (easeInQuint)
//   moveR   enter from x = 4 (easeOutQuint), leave to x = 4 (easeInQuint)
//   scale   grow from 0 (easeOutCirc), shrink to 0 (easeInCirc)
//   whoop   praise: shake the rotation by 10 about z and the scale by (0.2, 0.2, 1) over time,
//           then shrink to 0 (easeInCirc) after outDelay
//   check   check mark: slide in from x = -500 (easeOutSine); no exit
//   shake   while set, every frame: shake the position by 0.02 in x and y over 0.5 s (the tween
//           rule drops the repeats, so it trembles without a break)
// start   every set flag's requests, in the order above, all at once; each waits its own delay.
//         An exit that starts while its entrance still runs takes over from it.
// Without the Tweens facility nothing moves.
#include "platform/scene/ComponentClass.h"

namespace sq {

class Tweens;

class Motion final : public Component {
public:
    static void describe(ClassBuilder<Motion>& c);

    float time = 0.0f;
    float delay = 0.0f;
    float outTime = 0.0f;
    float outDelay = 0.0f;
    bool moveL = false;
    bool moveR = false;
    bool scale = false;
    bool whoop = false;
    bool check = false;
    bool shake = false;

    void start() override;
    void update() override;

private:
    Tweens* tweens_ = nullptr;
};

} // namespace sq
