/*
 * Builds closed polygons in contours_ from shapes, strokes and curves, flattening arcs and curves
 * into points by way of tolerance_. Most shapes pass through addOriented, which gives them one
 * winding direction, so overlapping pieces merge under a non-zero fill and a reversed piece cuts a
 * hole. Polygons and hand-built contours skip that step and keep the winding they were given. A
 * hand-built contour collects in open_ and needs beginContour first, then its segments and curves,
 * then endContour to join the others.
 */
#include "platform/ui/Path.h"

#include "platform/core/StableMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sq {

namespace {

// Shoelace formula, with j trailing i so the last point links to the first. With y down,
// right-then-down order is positive: (0,0), (2,0), (2,3), (0,3) gives 6. An empty contour gives 0.
float signedArea(const Path::Contour& contour) {
    float area = 0.0f;
    for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++)
        area += contour[j].x * contour[i].y - contour[i].x * contour[j].y;
    return area * 0.5f;
}

float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

// Curve flattening
int Path::arcSegments(float radius, float radians) const {
    const float r = std::max(radius, tolerance_);
    // A chord spanning angle s strays from its circle by r * (1 - cos(s / 2)); setting that equal
    // to the tolerance gives s. Tolerance 0.2 and radius 10 give about 0.40 radians, so 16
    // segments for a full circle.
    const float step = 2.0f * stableAcos(std::max(0.0f, 1.0f - tolerance_ / r));
    const int full = step > 0.0f ? static_cast<int>(std::ceil(2.0f * std::numbers::pi_v<float> / step)) : 256;
    // These bounds are for a full circle and apply before scaling to the arc, so a quarter of a
    // 16-segment circle takes 4.
    const int clamped = std::clamp(full, 12, 512);
    const float fraction = std::abs(radians) / (2.0f * std::numbers::pi_v<float>);
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(clamped) * fraction)));
}

void Path::appendArc(Contour& contour, Vec2 centre, Vec2 radii, float startRadians, float endRadians) const {
    const int segments = arcSegments(std::max(radii.x, radii.y), endRadians - startRadians);
    for (int i = 0; i <= segments; ++i) {
        const float angle = startRadians + (endRadians - startRadians) * static_cast<float>(i) / segments;
        contour.push_back(centre + Vec2{std::cos(angle) * radii.x, std::sin(angle) * radii.y});
    }
}

void Path::addOriented(Contour contour, bool reversed) {
    if (contour.size() < 3)
        return;
    const float area = signedArea(contour);
    if (area == 0.0f)
        return;
    // Reverses a negative contour when positive is wanted, and a positive one when `reversed` asks
    // for negative; otherwise the order already fits.
    if ((area < 0.0f) != reversed)
        std::reverse(contour.begin(), contour.end());
    contours_.push_back(std::move(contour));
}

// Basic shapes
void Path::addPolygon(std::span<const Vec2> points) {
    if (points.size() >= 3)
        contours_.emplace_back(points.begin(), points.end());
}

void Path::addRect(Vec2 min, Vec2 max) {
    addOriented({min, {max.x, min.y}, max, {min.x, max.y}}, false);
}

void Path::addRoundedRect(Vec2 min, Vec2 max, float radius) {
    // Half the shorter side is the largest radius that fits: a 100 by 40 rectangle with radius 30
    // gets 20. The four arcs below run clockwise on screen, and the straight sides appear where
    // one arc's end joins the next one's start.
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
    if (r <= 0.0f) {
        addRect(min, max);
        return;
    }
    const float quarter = 0.5f * std::numbers::pi_v<float>;
    Contour contour;
    appendArc(contour, {max.x - r, min.y + r}, {r, r}, -quarter, 0.0f);
    appendArc(contour, {max.x - r, max.y - r}, {r, r}, 0.0f, quarter);
    appendArc(contour, {min.x + r, max.y - r}, {r, r}, quarter, 2.0f * quarter);
    appendArc(contour, {min.x + r, min.y + r}, {r, r}, 2.0f * quarter, 3.0f * quarter);
    addOriented(std::move(contour), false);
}

void Path::addEllipse(Vec2 centre, Vec2 radii) {
    Contour contour;
    appendArc(contour, centre, radii, 0.0f, 2.0f * std::numbers::pi_v<float>);
    contour.pop_back(); // the last point repeats the first
    addOriented(std::move(contour), false);
}

void Path::addRing(Vec2 centre, float outerRadius, float innerRadius) {
    addEllipse(centre, {outerRadius, outerRadius});
    if (innerRadius <= 0.0f)
        return;
    Contour inner;
    appendArc(inner, centre, {innerRadius, innerRadius}, 0.0f, 2.0f * std::numbers::pi_v<float>);
    inner.pop_back();
    // The opposite winding cancels the outer circle's inside the hole, so the sum there is 0 and
    // stays unfilled.
    addOriented(std::move(inner), true);
}

void Path::addPie(Vec2 centre, float radius, float startDegrees, float endDegrees) {
    Contour contour{centre};
    appendArc(contour, centre, {radius, radius}, toRadians(startDegrees), toRadians(endDegrees));
    addOriented(std::move(contour), false);
}

void Path::addArcBand(Vec2 centre, float radius, float thickness, float startDegrees, float endDegrees,
                      bool roundCaps) {
    const float start = toRadians(startDegrees);
    const float end = toRadians(endDegrees);
    const float half = 0.5f * thickness;
    const float inner = std::max(0.0f, radius - half);
    Contour contour;
    appendArc(contour, centre, {radius + half, radius + half}, start, end);
    Contour innerArc;
    appendArc(innerArc, centre, {inner, inner}, start, end);
    // Out along the outer arc and back along the inner one makes a single closed band. Appending
    // the inner arc unreversed would make the outline cross itself.
    contour.insert(contour.end(), innerArc.rbegin(), innerArc.rend());
    addOriented(std::move(contour), false);
    if (roundCaps) {
        const Vec2 capRadii{half, half};
        addEllipse(centre + Vec2{std::cos(start), std::sin(start)} * radius, capRadii);
        addEllipse(centre + Vec2{std::cos(end), std::sin(end)} * radius, capRadii);
    }
}

// Strokes: one quad per segment plus a round join at every point the line turns at
void Path::addStroke(std::span<const Vec2> points, bool closed, float width, bool roundCaps) {
    const float half = 0.5f * width;
    // The empty check must come before count - 1 below, which would wrap around for zero points.
    if (half <= 0.0f || points.empty())
        return;
    const size_t count = points.size();
    const size_t segments = closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % count];
        const Vec2 along = b - a;
        const float length = glm::length(along);
        if (length <= 0.0f)
            continue;
        // Perpendicular to the segment and half the width long: a segment of (3, 4) with width 10
        // gives (-4, 3). Zero-length segments were skipped above, so the division holds.
        const Vec2 normal = Vec2{-along.y, along.x} * (half / length);
        addOriented({a + normal, b + normal, b - normal, a - normal}, false);
    }
    for (size_t i = 0; i < count; ++i) {
        const bool end = !closed && (i == 0 || i == count - 1);
        if (!end || roundCaps)
            addEllipse(points[i], {half, half});
    }
}

void Path::addOutlineOf(const Path& outline, float width) {
    // `outline` must be a different Path, because addStroke appends to this one's contours during
    // the loop.
    for (const Contour& contour : outline.contours())
        addStroke(contour, true, width, true);
}

// Contours from segments and curves
void Path::beginContour(Vec2 start) {
    open_.clear();
    open_.push_back(start);
}

void Path::lineTo(Vec2 point) {
    open_.push_back(point);
}

void Path::quadTo(Vec2 control, Vec2 point) {
    const Vec2 start = open_.back();
    // A quadratic split into n equal steps strays by at most bend / (4 * n * n), which is solved
    // here for n. Bend 18 at tolerance 0.2 gives 4.74, so 5 segments.
    const float bend = glm::length(start - 2.0f * control + point);
    const int segments =
        std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (4.0f * tolerance_)))), 1, 64);
    for (int i = 1; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float u = 1.0f - t;
        open_.push_back(u * u * start + 2.0f * u * t * control + t * t * point);
    }
}

void Path::cubicTo(Vec2 control1, Vec2 control2, Vec2 point) {
    const Vec2 start = open_.back();
    const float bend = std::max(glm::length(start - 2.0f * control1 + control2),
                                glm::length(control1 - 2.0f * control2 + point));
    // The same idea for a cubic, whose error bound is 0.75 * bend / (n * n), using the larger of
    // its two bends.
    const int segments = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend * 0.75f / tolerance_))), 1, 64);
    for (int i = 1; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float u = 1.0f - t;
        open_.push_back(u * u * u * start + 3.0f * u * u * t * control1 + 3.0f * u * t * t * control2 +
                        t * t * t * point);
    }
}

void Path::endContour() {
    // The winding is kept as drawn, so a contour drawn the other way round inside another still
    // cuts a hole.
    if (open_.size() >= 3)
        contours_.push_back(open_);
    open_.clear();
}

void Path::transform(float degrees, Vec2 pivot, float scale) {
    const float c = std::cos(toRadians(degrees));
    const float s = std::sin(toRadians(degrees));
    for (Contour& contour : contours_) {
        for (Vec2& point : contour) {
            const Vec2 d = point - pivot;
            // The scale also multiplies the pivot. With pivot (10, 0), 90 degrees and scale 2, the
            // point (12, 0) turns to (10, 2) and ends at (20, 4). Flattening has already happened,
            // so its error grows with the scale.
            point = (pivot + Vec2{c * d.x - s * d.y, s * d.x + c * d.y}) * scale;
        }
    }
}

} // namespace sq
