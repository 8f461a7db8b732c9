/*
 * Converts between an element's units and screen pixels, using the two axes as the columns of a
 * 2x2 matrix.
 */
#include "platform/ui/scene/ScreenFrame.h"

#include "platform/core/StableMath.h"

#include <cmath>
#include <numbers>

namespace sq {

bool ScreenFrame::toLocal(Vec2 screen, Vec2& local) const {
    const float determinant = axisX.x * axisY.y - axisY.x * axisX.y;
    // Near zero the axes are parallel or have no length, so there is no inverse; local is left
    // untouched.
    if (std::abs(determinant) < 1e-12f)
        return false;
    const Vec2 d = screen - origin;
    local = {(d.x * axisY.y - axisY.x * d.y) / determinant, (axisX.x * d.y - d.x * axisX.y) / determinant};
    return true;
}

InterfaceQuad ScreenFrame::quad(Vec2 min, Vec2 size) const {
    InterfaceQuad quad;
    quad.center = toScreen(min + 0.5f * size);
    // The axis lengths are the scale: with axes 2 pixels long, 100 by 50 units become 200 by 100
    // pixels.
    quad.size = {glm::length(axisX) * size.x, glm::length(axisY) * size.y};
    quad.rotationDegrees = stableAtan2(axisX.y, axisX.x) * 180.0f / std::numbers::pi_v<float>;
    return quad;
}

} // namespace sq
