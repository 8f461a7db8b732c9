/*
 * Holds the constant values that set the two washing levels apart, so that shared code can run
 * both without branching on the level. ToolMover keeps a reference to its set, not a copy, so
 * these objects must live as long as any mover.
 */
#include "games/surface_washing/SurfaceVariant.h"

namespace sq {

// A drag of 200 pixels is one unit here: from x 0 it would take the soap to 1.0, but foamBounds
// hold it at 0.85.
const SurfaceVariant kSoapAndShower{
    .level = 2,
    .fixedFoamThreshold = 0,
    .fixedWashThreshold = 0,
    .foamToolName = "Soap(Clone)",
    .washToolName = "Shower(Clone)",
    .foamToolAt = Vec3(0.0f, 0.0f, -0.6f),
    .washToolAt = Vec3(0.0f, 0.0f, -0.6f),
    .washToolEnterX = 4.0f,
    .washToolLeaveX = 4.0f,
    .praiseConfettiAt = Vec3(0.0f, 11.5f, -0.5f),
    .verticalPlane = false,
    .pixelsPerUnit = 200.0f,
    .foamBounds = {-0.85f, 0.85f, -3.2f, 1.8f},
    .washBounds = {-0.8f, 1.5f, -3.2f, 2.2f},
    .foamClips = {"SoapModel3D", "SoapAnim", "SoapStop"},
    .washClips = {"", "", ""},
};

// The tool moves in x and y, so z keeps its value from foamToolAt or washToolAt. A 300 pixel drag
// upwards takes the spray from y 2.75 to 3.75, inside the limit of 4.0.
const SurfaceVariant kSprayAndRag{
    .level = 6,
    .fixedFoamThreshold = 11,
    .fixedWashThreshold = 12,
    .foamToolName = "Spray(Clone)",
    .washToolName = "Rag(Clone)",
    .foamToolAt = Vec3(0.0f, 2.75f, 1.5f),
    .washToolAt = Vec3(0.0f, 3.05f, 2.8f),
    .washToolEnterX = -4.0f,
    .washToolLeaveX = 4.0f,
    .praiseConfettiAt = Vec3(0.0f, 3.9f, -1.7f),
    .verticalPlane = true,
    .pixelsPerUnit = 300.0f,
    .foamBounds = {-0.6f, 0.6f, 2.7f, 4.0f},
    .washBounds = {-0.47f, 0.55f, 3.0f, 4.25f},
    .foamClips = {"Trigger", "TriggerAnim", "TriggerStop"},
    .washClips = {"RagModel3D", "RagAnim", "RagStop"},
};

} // namespace sq
