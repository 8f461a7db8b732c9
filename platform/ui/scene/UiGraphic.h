#pragma once
// What the UISystem draws: the base of Image, Panel and Label. Each frame the system walks every
// canvas's hierarchy and asks each enabled graphic on an active object to add its quads.
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"
#include "platform/ui/scene/ScreenFrame.h"

namespace sq {

class UISystem;

// Where a graphic draws this frame and how.
struct UiDrawContext {
    UISystem& ui;
    RenderFrame& frame;
    ScreenFrame screen; // the element's units to screen pixels
    Color tint;         // darker while its button is held
};

class UiGraphic : public Component {
public:
    // The element's rectangle in its own units: its UIRect's, else naturalSize() about its centre.
    void rect(Vec2& min, Vec2& size) const;
    // Whether a press on it lands on it (and on the button it belongs to) or passes through.
    virtual bool hitTarget() const { return true; }

    virtual void draw(UiDrawContext& context) = 0;

protected:
    // The size to use when the object has no UIRect.
    virtual Vec2 naturalSize() const = 0;
};

} // namespace sq
