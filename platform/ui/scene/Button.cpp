/*
 * Runs a list of bound operations on a click and shrinks the object while it is held; a binding
 * that fails does not stop those after it.
 */
#include "platform/ui/scene/Button.h"

#include "platform/core/Trace.h"

namespace sq {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("onClick", &Button::onClick_)
        .field("interactable", &Button::interactable_)
        .field("pressedScale", &Button::pressedScale_)
        .field("pressedTint", &Button::pressedTint_)
        .operation("Click", &Button::click);
}

void Button::click() {
    Trace::global().event("button", {{"object", object().id().packed()}, {"name", object().name()}});
    for (const BoundOperation& operation : onClick_)
        operation.call();
}

void Button::press() {
    // A second press would save the already shrunken scale, and release would then restore 0.94
    // instead of 1.
    if (pressed_)
        return;
    pressed_ = true;
    scaleBeforePress_ = object().localScale();
    object().setLocalScale(scaleBeforePress_ * pressedScale_);
}

void Button::release() {
    if (!pressed_)
        return;
    pressed_ = false;
    object().setLocalScale(scaleBeforePress_);
}

void Button::onDisable() {
    // Otherwise a button disabled while held would stay shrunken.
    release();
}

} // namespace sq
