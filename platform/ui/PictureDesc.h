#pragma once
// A picture as content writes it: a JSON list of flat vector shapes painted in order onto a
// transparent canvas. Coordinates are pixels at the 1080 x 1920 reference, origin at the top-left,
// x right and y down, like an SVG; angles are degrees, 0 pointing right and 90 pointing down, and
// rotations turn clockwise on screen. The README in this folder lists every key and its default.
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/ui/TextAlign.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace sq {

enum class ShapeType { Rect, RoundedRect, Circle, Ellipse, Ring, Polygon, Polyline, Line, Arc, Pie, Text };

// One shape; which geometry fields it uses depends on its type.
struct Shape {
    ShapeType type = ShapeType::Rect;
    Color fill{1.0f, 1.0f, 1.0f, 1.0f};   // area colour; transparent for lines and arcs
    Color stroke{0.0f, 0.0f, 0.0f, 0.0f}; // outline, or the line itself for lines and arcs
    float strokeWidth = 0.0f;
    float rotation = 0.0f; // degrees clockwise about the pivot
    Vec2 pivot{0.0f};      // the shape's centre unless the content gives one
    bool roundCaps = true; // ends of lines, polylines and arcs

    Vec2 position{0.0f}; // rect and roundedRect: top-left corner; text: anchor point
    Vec2 size{0.0f};     // rect and roundedRect
    Vec2 center{0.0f};   // circle, ellipse, ring, arc, pie
    Vec2 radii{0.0f};    // ellipse
    float radius = 0.0f; // corner of a roundedRect; circle, ring (outer), arc (centre line), pie
    float innerRadius = 0.0f;
    float startAngle = 0.0f; // arc and pie
    float endAngle = 360.0f;
    std::vector<Vec2> points; // polygon, polyline, and a line's two ends

    std::string text; // UTF-8, newlines break lines
    float textSize = 52.0f;
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
};

struct PictureDesc {
    int width = 0;
    int height = 0;
    std::vector<Shape> shapes;

    bool hasText() const;
};

// Reads a picture; on failure the message names the key (`shapes[3].radius: expected a number`).
Status parsePicture(const nlohmann::json& json, PictureDesc& out);
// Reads and parses a picture file; messages start with the file's path.
Status loadPictureFile(const std::string& path, PictureDesc& out);

} // namespace sq
