/*
 * Turns the tunnel world about z from the arrow keys or from drags on this object's collider, and
 * tips the capsule in the same direction. Each frame update handles the keys first, then the
 * touches whose ray hits the collider. Both ways end in startOfPlay, which tells Logic_7 that play
 * has begun. Steering is ignored while playerIsDead is set.
 */
#include "games/tunnel/Joystick_7.h"

#include "games/tunnel/Logic_7.h"
#include "platform/core/Euler.h"
#include "platform/input/Input.h"
#include "platform/physics/scene/Collider.h"
#include "platform/render/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"

#include <cmath>

namespace sq {

namespace {

// Arrow keys turn the world this fast; a drag turns it this much per pixel sideways.
constexpr float kKeyDegreesPerSecond = 160.0f;
constexpr float kDragDegreesPerPixel = 0.5f;
// The capsule tips this much in every frame of steering.
constexpr float kPlayerTip = 10.0f;
// A touch reaches the steering surface within this distance of the camera.
constexpr float kSurfaceReach = 100.0f;

} // namespace

void Joystick_7::describe(ClassBuilder<Joystick_7>& c) {
    c.field("worldRotation", &Joystick_7::worldRotation)
        .field("player", &Joystick_7::player)
        .operation("SetBool", &Joystick_7::setBool);
}

void Joystick_7::onCreate() {
    logic_ = scene().findWithTag("GameController").getComponent<Logic_7>();
}

// Unlike startOfPlay, this is not held back by toggle_, so each call sets the flag again.
void Joystick_7::setBool() {
    if (Logic_7* logic = logic_.get()) {
        logic->gameIsStarted = true;
    }
}

void Joystick_7::startOfPlay(Logic_7& logic) {
    // The flag is set by the first steering only, while the pulse below comes with each call.
    if (!toggle_) {
        logic.gameIsStarted = true;
        toggle_ = true;
    }
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->light();
    }
}

void Joystick_7::steerWithKey(float direction, Logic_7& logic) {
    // Scaled by frame time: a frame of 0.02 s turns the world 3.2 degrees. With both keys held,
    // the second call turns it back by as much.
    worldRotation.rotate(Vec3(0.0f, 0.0f, direction * kKeyDegreesPerSecond * engine().time().deltaTime),
                         Space::Self);
    player.rotate(Vec3(0.0f, 0.0f, direction * kPlayerTip), Space::World);
    startOfPlay(logic);
}

bool Joystick_7::touchesSurface(const Touch& touch) const {
    Collider* surface = object().getComponent<Collider>();
    const Camera* camera = Camera::main(scene());
    if (surface == nullptr || camera == nullptr) {
        return false;
    }
    RayHit hit;
    // The ray is tested against this one collider, so objects in front of the surface do not block
    // the touch.
    return surface->raycast(camera->screenPointToRay(touch.position), kSurfaceReach, hit);
}

void Joystick_7::steerWithTouch(const Touch& touch, Logic_7& logic) {
    if (touch.phase == TouchPhase::Began) {
        startPos_ = touch.position;
    }
    if (touch.phase == TouchPhase::Moved && !logic.playerIsDead) {
        // The world's angle read back in 0-360, then half a degree per pixel sideways
        const float angle = worldRotation.localEulerAngles().z;
        // Starting at 350 degrees, a 40 pixel drag to the right gives 370, the same turn as 10.
        // The x and y angles are set to 0 each time.
        worldRotation.setLocalEulerAngles(Vec3(0.0f, 0.0f, angle + kDragDegreesPerPixel * touch.delta.x));
        // The tip depends on the distance from where the touch began, not on this frame's
        // movement, so small drags turn the world but leave the capsule upright.
        if (std::abs(touch.position.x - startPos_.x) > minSwipeDistX_) {
            const float tip = touch.position.x - startPos_.x >= 0.0f ? kPlayerTip : -kPlayerTip;
            player.rotate(Vec3(0.0f, 0.0f, tip), Space::World);
        }
        startOfPlay(logic);
    }
    if (touch.phase == TouchPhase::Ended && !logic.playerIsDead) {
        // Clears the tip that has built up over the drag in one step.
        player.setLocalRotation(kIdentity);
    }
}

void Joystick_7::update() {
    Logic_7* logic = logic_.get();
    if (logic == nullptr) {
        return;
    }
    const Input& input = engine().input();
    if (input.keyHeld(Key::Left) && !logic->playerIsDead) {
        steerWithKey(1.0f, *logic);
    }
    if (input.keyHeld(Key::Right) && !logic->playerIsDead) {
        steerWithKey(-1.0f, *logic);
    }
    for (const Touch& touch : input.touches()) {
        if (touchesSurface(touch)) {
            steerWithTouch(touch, *logic);
        }
    }
}

} // namespace sq
