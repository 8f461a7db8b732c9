/*
 * Relates the canvas's reference resolution to the real screen and keeps the canvas listed with
 * the UISystem while enabled. Without a UISystem the hooks do nothing.
 */
#include "platform/ui/scene/Canvas.h"

#include "platform/scene/Engine.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <cmath>

namespace sq {

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Mixing logarithms averages ratios, not differences. A 2160 by 1920 screen against 1080 by
    // 1920 gives 1 and 0; at match 0.5 the factor is 2^0.5, about 1.41.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(match, 0.0f, 1.0f));
}

Vec2 Canvas::size(Vec2 screen) const {
    // World canvases do not depend on the screen, so their size is the reference itself.
    if (renderMode == CanvasRenderMode::World)
        return referenceResolution;
    return screen / scaleFactor(screen);
}

void Canvas::onCreate() {
    if (UISystem* ui = engine().facility<UISystem>())
        ui->placeCanvas(*this);
}

void Canvas::onEnable() {
    if (UISystem* ui = engine().facility<UISystem>())
        ui->addCanvas(this);
}

void Canvas::onDisable() {
    if (UISystem* ui = engine().facility<UISystem>())
        ui->removeCanvas(this);
}

} // namespace sq
