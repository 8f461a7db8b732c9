/*
 * Moves and animates the tool of the running washing step from the finger's movement. Each frame
 * update passes a row of early exits, then acts on the step flags it shares with SurfaceLevel; it
 * also sets the two started flags there, which the hints wait for.
 */
#include "games/surface_washing/ToolMover.h"

#include "games/surface_washing/SurfaceLevel.h"
#include "platform/physics/scene/PointerPick.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "shell/ScenePlay.h"
#include "shell/UI.h"

#include <algorithm>

namespace sq {

void ToolMover::start() {
    SurfaceLevel* logic = scene().findWithTag("GameController").getComponent<SurfaceLevel>();
    // A mover of the other level's scene would move the wrong tools by the wrong amounts
    logic_ = logic != nullptr && logic->variant().level == variant_.level ? logic : nullptr;
}

bool ToolMover::pointerOverCollider() const {
    return objectUnderPointer(engine()).valid();
}

Vec2 ToolMover::fingerMovement() const {
    // Only the first listed touch steers; further fingers add nothing to the movement.
    const std::vector<Touch>& touches = engine().input().touches();
    return touches.empty() ? Vec2(0.0f) : touches.front().delta;
}

void ToolMover::update() {
    SurfaceLevel* logic = logic_.get();
    if (logic == nullptr) {
        return;
    }
    // Nothing reaches the level while the settings panel is open
    if (const UI* ui = scene().findComponent<UI>(); ui != nullptr && ui->isSettings) {
        return;
    }

    // The finger is up: the tools rest
    if (!engine().input().pointerHeld()) {
        if (logic->step1) {
            playClip(variant_.foamClips, variant_.foamClips.resting);
        }
        if (logic->step2) {
            playClip(variant_.washClips, variant_.washClips.resting);
        }
        return;
    }
    if (!pointerOverCollider()) {
        return;
    }

    // The first touch on a collider starts the foam step
    if (!logic->gameIsStarted1 && !toggle_) {
        // This comes before the step1 test below, so the touch that starts the step already moves
        // the foam tool.
        logic->gameIsStarted1 = true;
        toggle_ = true;
        logic->setStep1();
    }

    Haptics* haptics = engine().facility<Haptics>();
    if (logic->step1 && moveTool(variant_.foamToolName, variant_.foamBounds)) {
        playClip(variant_.foamClips, variant_.foamClips.moving);
        if (haptics != nullptr) {
            haptics->selection();
        }
    }
    if (logic->step2) {
        // The wash step is marked begun before the tool is looked up, so a missing tool does not
        // keep the mark from being set.
        if (!logic->gameIsStarted2 && !toggle2_) {
            logic->gameIsStarted2 = true;
            toggle2_ = true;
        }
        if (moveTool(variant_.washToolName, variant_.washBounds)) {
            playClip(variant_.washClips, variant_.washClips.moving);
            if (haptics != nullptr) {
                haptics->light();
            }
        }
    }
}

bool ToolMover::moveTool(const char* name, const ToolBounds& bounds) {
    SceneObject tool = scene().findByName(name);
    if (!tool) {
        return false;
    }
    // For example, 60 pixels to the right at 300 per unit are 0.2 units: a spray at x 0.5 would
    // reach 0.7 and stops at 0.6. The excess is dropped, so turning back moves the tool at once.
    const Vec2 movement = fingerMovement() / variant_.pixelsPerUnit;
    Vec3 at = tool.position();
    at.x = std::clamp(at.x + movement.x, bounds.minAcross, bounds.maxAcross);
    // A reference into the local position, so the clamped value lands in y or z and the other axis
    // keeps its value. Clamping also pulls in a tool that stands outside its bounds, even with no
    // movement.
    float& along = variant_.verticalPlane ? at.y : at.z;
    along = std::clamp(along + movement.y, bounds.minAlong, bounds.maxAlong);
    tool.setPosition(at);
    return true;
}

void ToolMover::playClip(const ToolClips& clips, const char* clip) {
    if (clip[0] == '\0') {
        return;
    }
    playOn(scene(), clips.animatedObject, clip);
}

} // namespace sq
