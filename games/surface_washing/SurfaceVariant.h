#pragma once
// Everything in which the two surface-washing levels differ, as plain values: the soap and shower
// on the tiled floor of level 2, the spray and rag on the bathroom mirror of level 6. The shared
// controller, tool mover, sensors and hints read their numbers from here; nothing else about the
// two levels differs.
#include "platform/core/Math.h"

namespace sq {

// A rectangle the tool's centre may not leave, in the two world axes the tool moves along.
struct ToolBounds {
    float minAcross; // world x
    float maxAcross;
    float minAlong; // world z (horizontal plane) or world y (vertical plane)
    float maxAlong;
};

// The clips a tool's animated part plays: while the finger drags it, and in frames without a
// finger. Empty names play nothing. Both are asked for every frame, so they are loop clips: a
// playing clip asked again goes on without rewinding and fires no event again.
struct ToolClips {
    const char* animatedObject; // the object holding the Animation, found by name
    const char* moving;
    const char* resting;
};

struct SurfaceVariant {
    int level;
    // The thresholds of a level that does not take them from its layout; 0 for one that does.
    int fixedFoamThreshold;
    int fixedWashThreshold;
    // The copies, found again by these names (the templates are named without "(Clone)").
    const char* foamToolName;
    const char* washToolName;
    Vec3 foamToolAt;
    Vec3 washToolAt;
    // The wash tool stands at this world x for a second, then slides to its place; it leaves
    // towards leaveX at the end.
    float washToolEnterX;
    float washToolLeaveX;
    Vec3 praiseConfettiAt;
    // true: the finger's vertical movement moves the tool's y (a wall); false: its z (a floor).
    bool verticalPlane;
    float pixelsPerUnit;
    ToolBounds foamBounds;
    ToolBounds washBounds;
    ToolClips foamClips;
    ToolClips washClips;
};

// Level 2: soap, then shower, over a tiled floor.
extern const SurfaceVariant kSoapAndShower;
// Level 6: spray, then rag, over a bathroom mirror.
extern const SurfaceVariant kSprayAndRag;

} // namespace sq
