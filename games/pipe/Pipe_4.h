#pragma once
// One turnable pipe piece (content class "Pipe_4", on the piece's root, the object that carries
// its collider: a tap turns the object the ray hits and calls AddClick on it). The piece turns a
// quarter turn (-90 degrees about its own z axis) per accepted tap (Touch_4), and counts itself in
// Logic_4's Count while its orientation number is one it accepts.
//
// Fields (content keys, set in the layout templates):
//   clickCount  0  the orientation number: the layout's start value, +1 after each completed
//                  quarter turn; above 4 it wraps to 1 (so 1, 2, 3, 4, 1, ... from then on)
//   checkNum    0  an accepted orientation number
//   checkNum2   0  a second one (the same number when the piece accepts one orientation only)
// Private: the controller (found at start on "GameController"), toggle (counted now).
//
// Hooks:
//   start   finds Logic_4.
//   update  wraps clickCount above 4 to 1; then an accepted number counts the piece once
//           (Count + 1), any other takes it back once (Count - 1). A piece that starts accepted
//           is counted in its first frame.
// Operation "AddClick" (the turn's tween completion): clickCount + 1 and a light pulse.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_4;

class Pipe_4 final : public Component {
public:
    static void describe(ClassBuilder<Pipe_4>& c);

    int clickCount = 0;
    int checkNum = 0;
    int checkNum2 = 0;

    void start() override;
    void update() override;
    void addClick();

private:
    ComponentRef<Logic_4> logic_;
    bool toggle_ = false;
};

} // namespace sq
