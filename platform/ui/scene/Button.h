#pragma once
// Calls its bound operations when it is tapped (content class "Button").
//
// Fields (defaults): onClick ([] of {"object": path, "operation": name}), interactable (true),
// pressedScale (0.94), pressedTint (0.85: the element and its children darken to this).
//
// A tap is a press and a release on the same button: the press must land on the button (or on a
// label or other pass-through element over it) as the topmost thing there, and so must the
// release. Between the two the button shows pressed: its object is scaled by pressedScale and
// its graphics darkened. The operations then run in list order, in the frame of the release,
// during the UISystem's part of the Render stage. The press still reaches the game's own input.
#include "platform/scene/ComponentClass.h"
#include "platform/ui/scene/BoundOperation.h"

#include <vector>

namespace sq {

class Button : public Component {
public:
    static void describe(ClassBuilder<Button>& c);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool pressed() const { return pressed_; }
    float pressedTint() const { return pressedTint_; }

    // Runs the bound operations in order (what a tap does).
    void click();
    // The pressed look on and off (the UISystem calls these).
    void press();
    void release();

    void onDisable() override;

private:
    std::vector<BoundOperation> onClick_;
    bool interactable_ = true;
    float pressedScale_ = 0.94f;
    float pressedTint_ = 0.85f;
    bool pressed_ = false;
    Vec3 scaleBeforePress_{1.0f};
};

} // namespace sq
