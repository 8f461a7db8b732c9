#pragma once
// The mirror's tool mover (content class "RayCastHit_6", on one object of the scene that lives
// through the level): ToolMover with the spray and the rag, moved in the mirror's plane (the
// finger's x moves the tool's x, its y the tool's y) by the finger's pixels / 300.
//   spray  x -0.6 .. 0.6, y 2.7 .. 4; "TriggerAnim" while moved, "TriggerStop" at rest, on
//          "Trigger" (whose clips call Trigger_6's PlayFX / StopFX); a selection pulse
//   rag    x -0.47 .. 0.55, y 3 .. 4.25; "RagAnim" while moved, "RagStop" at rest, on
//          "RagModel3D"; a light pulse
#include "games/surface_washing/ToolMover.h"

namespace sq {

class RayCastHit_6 final : public ToolMover {
public:
    RayCastHit_6() : ToolMover(kSprayAndRag) {}
    static void describe(ClassBuilder<RayCastHit_6>&) {}
};

} // namespace sq
