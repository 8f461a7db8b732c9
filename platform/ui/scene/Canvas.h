#pragma once
// The root of a piece of interface (content class "Canvas"). Everything under its object is drawn
// by the UISystem in hierarchy order, parents under their children, canvases by sortingOrder.
//
// Fields (defaults): renderMode "screen" | "camera" | "world" ("screen"), referenceResolution
// ([1080, 1920]), match (0.5: 0 scales by width, 1 by height, between mixes them in log space),
// planeDistance (5, camera mode), sortingOrder (0, higher draws later, over lower).
//
// Placement of the canvas's own object, every frame and when it is created:
//   screen  its position is ignored: the root sits at the screen's centre scaled by scaleFactor(),
//           so element coordinates are reference pixels and world coordinates screen pixels
//           (origin bottom-left, y up).
//   camera  the root sits planeDistance in front of the main camera, turned with it and scaled so
//           the reference canvas fills the view: world coordinates are world units.
//   world   the root is an ordinary object; one element unit is one unit of the root's scale.
#include "platform/scene/ComponentClass.h"
#include "platform/ui/scene/UiFieldTraits.h"

namespace sq {

class Canvas : public Component {
public:
    static void describe(ClassBuilder<Canvas>& c);

    // Reference pixels to screen pixels for this screen size.
    float scaleFactor(Vec2 screen) const;
    // The canvas's rectangle in element units (reference pixels stretched to the screen's shape).
    Vec2 size(Vec2 screen) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    CanvasRenderMode renderMode = CanvasRenderMode::Screen;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float match = 0.5f;
    float planeDistance = 5.0f;
    int sortingOrder = 0;
};

} // namespace sq
