#pragma once
// The tool mover the two surface-washing levels share (RayCastHit_2 and RayCastHit_6 are it with
// their level's values). The tool follows the finger's movement, not its position: while the
// finger is down over any collider (a ray from the main camera through the pointer hits
// something) the running step's tool moves by the first touch's movement since the last frame,
// divided by the level's pixels per unit, and is clamped to the step's bounds. A new touch anywhere
// over a collider continues from where the tool stands.
//
// No fields in content. Private: toggle (this mover started the foam step), toggle2 (it marked the
// wash step begun), the controller (a SurfaceLevel of this mover's level, on "GameController"),
// found at start.
//
// update, nothing at all while the scene's UI has isSettings set, or without a controller:
//   finger down, the ray hits a collider (a miss: nothing more, not even the resting clips):
//     1 the first such frame: gameIsStarted1, SetStep1 (the foam tool moves in this same frame)
//     2 step1: the foam tool (found by name) moves and is clamped; its moving clip plays; a
//       selection pulse
//     3 step2: the first such frame sets gameIsStarted2; the wash tool moves and is clamped; its
//       moving clip plays (if it has one); a light pulse
//   finger up: step1 plays the foam tool's resting clip, step2 the wash tool's (if it has one).
// The clips are asked for every frame; they are loop clips, which a repeated play lets go on. A
// missing tool or animated object skips that part for the frame. With no touch listed, the
// movement is (0, 0).
#include "games/surface_washing/SurfaceVariant.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class SurfaceLevel;

class ToolMover : public Component {
public:
    void start() override;
    void update() override;

protected:
    explicit ToolMover(const SurfaceVariant& variant) : variant_(variant) {}

private:
    bool pointerOverCollider() const;
    Vec2 fingerMovement() const;
    // Moves the tool named NAME by the finger within BOUNDS; false when there is no such tool.
    bool moveTool(const char* name, const ToolBounds& bounds);
    void playClip(const ToolClips& clips, const char* clip);

    const SurfaceVariant& variant_;
    bool toggle_ = false;
    bool toggle2_ = false;
    ComponentRef<SurfaceLevel> logic_;
};

} // namespace sq
