#pragma once
// Closed outlines in picture space (x right, y down, pixels), ready for PicturePainter::fill.
//
// Everything is flattened into straight segments as it is added; curves use as many segments as
// keep them within `tolerance` of the true curve. PicturePainter fills with the non-zero winding rule, so
// pieces added with the same orientation join (a stroke is the union of its segment quads and
// round joins) and a piece added reversed cuts a hole (the inside of a ring).
#include "platform/core/Math.h"

#include <span>
#include <vector>

namespace sq {

class Path {
public:
    using Contour = std::vector<Vec2>;

    explicit Path(float tolerance = 0.2f) : tolerance_(tolerance) {}

    // The largest distance, in path units, allowed between a curve and its segments.
    float tolerance() const { return tolerance_; }

    const std::vector<Contour>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }
    void clear() { contours_.clear(); }

    // A contour as given (at least three points; fewer adds nothing).
    void addPolygon(std::span<const Vec2> points);
    void addRect(Vec2 min, Vec2 max);
    void addRoundedRect(Vec2 min, Vec2 max, float radius);
    void addEllipse(Vec2 centre, Vec2 radii);
    // Outer circle and a reversed inner one: a band between the two radii.
    void addRing(Vec2 centre, float outerRadius, float innerRadius);
    // A wedge from the centre. Angles in degrees: 0 points right, 90 points down (y is down).
    void addPie(Vec2 centre, float radius, float startDegrees, float endDegrees);
    // A band of the given thickness centred on the circle of `radius`, from start to end angle.
    void addArcBand(Vec2 centre, float radius, float thickness, float startDegrees, float endDegrees,
                    bool roundCaps);
    // A line of the given width through the points: round joins; round or flat ends when open.
    void addStroke(std::span<const Vec2> points, bool closed, float width, bool roundCaps);
    // Outlines every contour already in `outline` with a stroke centred on its edge.
    void addOutlineOf(const Path& outline, float width);

    // Glyph outlines and other curves: a contour built from segments and quadratic curves.
    void beginContour(Vec2 start);
    void lineTo(Vec2 point);
    void quadTo(Vec2 control, Vec2 point);
    void cubicTo(Vec2 control1, Vec2 control2, Vec2 point);
    void endContour();

    // Turns every point clockwise by `degrees` about `pivot`, then scales it about the origin.
    void transform(float degrees, Vec2 pivot, float scale);

private:
    // Segments for a circular arc of `radius` spanning `radians` within the tolerance.
    int arcSegments(float radius, float radians) const;
    void appendArc(Contour& contour, Vec2 centre, Vec2 radii, float startRadians, float endRadians) const;
    // Adds the contour turned so that its signed area is positive (or negative when `reversed`).
    void addOriented(Contour contour, bool reversed);

    float tolerance_;
    std::vector<Contour> contours_;
    Contour open_;
};

} // namespace sq
