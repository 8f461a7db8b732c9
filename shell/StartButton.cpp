/*
 * Plays the hiding clip, waits, then destroys the button.
 */
#include "shell/StartButton.h"

#include "platform/animation/scene/Animation.h"
#include "platform/scene/Scene.h"

namespace sq {

namespace {

// The button hides, then goes.
constexpr float kButtonLife = 1.5f;

} // namespace

// The handle is taken by value because the coroutine still uses it after the wait.
Sequence hideStartButton(SceneObject button) {
    if (Animation* animation = button.getComponent<Animation>()) {
        animation->play("Hiden");
    }
    co_await waitSeconds(kButtonLife);
    // The button may have gone during the wait.
    if (Scene* scene = button.scene(); scene != nullptr && button) {
        scene->destroy(button);
    }
}

} // namespace sq
