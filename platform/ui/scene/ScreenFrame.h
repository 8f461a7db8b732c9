#pragma once
// An element's units mapped to screen pixels (origin bottom-left, y up): a point (x, y) of the
// element shows at origin + x * axisX + y * axisY. Exact for screen canvases; for camera and
// world canvases it is the projection's tangent at the element, which is plenty for flat panels.
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace sq {

struct ScreenFrame {
    Vec2 origin{0.0f};
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};

    Vec2 toScreen(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // The element point at a screen point; false when the frame is degenerate.
    bool toLocal(Vec2 screen, Vec2& local) const;
    // A quad covering the element rectangle [min, min + size].
    InterfaceQuad quad(Vec2 min, Vec2 size) const;
};

} // namespace sq
