#pragma once
// The tiled floor's tool mover (content class "RayCastHit_2", on one object of the scene that
// lives through the level): ToolMover with the soap and the shower, moved in the floor's plane
// (the finger's x moves the tool's x, its y the tool's z) by the finger's pixels / 200.
//   soap    x -0.85 .. 0.85, z -3.2 .. 1.8; "SoapAnim" while moved, "SoapStop" at rest, on
//           "SoapModel3D"; a selection pulse each frame it moves
//   shower  x -0.8 .. 1.5, z -3.2 .. 2.2; no clips; a light pulse each frame it moves
#include "games/surface_washing/ToolMover.h"

namespace sq {

class RayCastHit_2 final : public ToolMover {
public:
    RayCastHit_2() : ToolMover(kSoapAndShower) {}
    static void describe(ClassBuilder<RayCastHit_2>&) {}
};

} // namespace sq
