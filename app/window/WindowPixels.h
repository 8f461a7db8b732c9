#pragma once
// Window points to the game's screen pixels. SDL reports the mouse in window points (origin at
// the top-left, y down); the game's screen is the GL drawable in pixels (origin at the
// bottom-left, y up), which on a high-DPI display has more pixels than the window has points.
#include "platform/core/Math.h"

namespace sq {

// The pixel position of the centre of window point (x, y).
inline Vec2 windowPointToPixels(int x, int y, Vec2 windowSize, Vec2 drawableSize) {
    const Vec2 scale(windowSize.x > 0.0f ? drawableSize.x / windowSize.x : 1.0f,
                     windowSize.y > 0.0f ? drawableSize.y / windowSize.y : 1.0f);
    return Vec2((static_cast<float>(x) + 0.5f) * scale.x,
                drawableSize.y - (static_cast<float>(y) + 0.5f) * scale.y);
}

} // namespace sq
