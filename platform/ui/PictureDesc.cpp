/*
 * Reads a picture from JSON text into a PictureDesc, checking it strictly and reporting the first
 * problem found with the path of the offending key. loadPictureFile reads the file and hands the
 * parsed document to parsePicture, which checks the canvas and calls parseShape for each entry.
 * parseShape looks the type up in kShapeKinds, checks the key names against that row, and then
 * takes the values through a ShapeReader. The reader returns fallbacks after an error and
 * remembers the first one, so the status has to be checked before the values are used. The
 * caller's PictureDesc is replaced only once everything has passed.
 */
#include "platform/ui/PictureDesc.h"

#include "platform/core/JsonText.h"
#include "platform/ui/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string_view>

namespace sq {

namespace {

using nlohmann::json;

// Upper limit in pixels for width and for height, itself allowed.
constexpr int kLargestSide = 4096;

// One row of the shape table. Both key lists are split at single spaces, so doubled or trailing
// spaces would create empty words. A key in `required` must also be in `keys` or kCommonKeys, or
// parseShape would refuse it as unknown before finding it present.
struct ShapeKind {
    std::string_view name;
    ShapeType type;
    std::string_view keys; // its own keys besides the common ones, for messages and checks
    // Checked for presence before any value is read; parseShape and ShapeReader::points rely on
    // that when they call at() for "text" and "points".
    std::string_view required;
};

// Add a shape here, in Shape, in the rasteriser and in the README's table.
constexpr std::array kShapeKinds{
    ShapeKind{"rect", ShapeType::Rect, "x y width height", "x y width height"},
    ShapeKind{"roundedRect", ShapeType::RoundedRect, "x y width height radius", "x y width height radius"},
    ShapeKind{"circle", ShapeType::Circle, "cx cy radius", "cx cy radius"},
    ShapeKind{"ellipse", ShapeType::Ellipse, "cx cy rx ry", "cx cy rx ry"},
    ShapeKind{"ring", ShapeType::Ring, "cx cy radius innerRadius", "cx cy radius innerRadius"},
    ShapeKind{"polygon", ShapeType::Polygon, "points", "points"},
    ShapeKind{"polyline", ShapeType::Polyline, "points caps", "points"},
    ShapeKind{"line", ShapeType::Line, "x1 y1 x2 y2 caps", "x1 y1 x2 y2"},
    ShapeKind{"arc", ShapeType::Arc, "cx cy radius start end caps", "cx cy radius start end"},
    ShapeKind{"pie", ShapeType::Pie, "cx cy radius start end", "cx cy radius start end"},
    ShapeKind{"text", ShapeType::Text, "x y text size align valign", "x y text"},
};
// Accepted for every type. `fill` is here even though lines and arcs refuse it, so that parseShape
// can answer with a message explaining what to use instead of calling the key unknown.
constexpr std::string_view kCommonKeys = "type fill stroke strokeWidth rotation pivot";

bool listed(std::string_view list, std::string_view word) {
    size_t start = 0;
    while (start < list.size()) {
        // The last word has no space after it, so find returns npos and min cuts that to the
        // list's length. In "cx cy radius" the ends are 2, 5 and 12. Whole words are compared, so
        // "x" does not match "x1".
        const size_t end = std::min(list.find(' ', start), list.size());
        if (list.substr(start, end - start) == word)
            return true;
        start = end + 1;
    }
    return false;
}

std::string commaList(std::string_view list) {
    std::string result;
    for (const char c : list) {
        if (c == ' ')
            result += ", ";
        else
            result += c;
    }
    return result;
}

// Reads the keys of one shape object, remembering the first problem
class ShapeReader {
public:
    // Keeps a reference to the object, which must outlive the reader. `where` is the prefix for
    // messages, such as shapes[3].
    ShapeReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

    bool failed() const { return !status_.ok(); }
    Status status() const { return status_; }
    bool has(const char* key) const { return object_.contains(key); }

    // Later problems are ignored, since they may only follow from the fallback values returned
    // after the first. A message reads like "shapes[3].radius: expected a number".
    void fail(std::string_view key, std::string_view message) {
        if (!failed())
            status_ = Status::failure(where_ + "." + std::string(key) + ": " + std::string(message));
    }

    float number(const char* key, float fallback) {
        const auto it = object_.find(key);
        if (it == object_.end())
            return fallback;
        // A missing key quietly takes the fallback, but a key set to null or to a string is an
        // error. Finiteness is tested after conversion to float, because a number such as 1e39
        // fits a double but not a float.
        if (!it->is_number() || !std::isfinite(it->get<float>())) {
            fail(key, "expected a number");
            return fallback;
        }
        return it->get<float>();
    }
    // A negative number is recorded as a problem but still returned, so the result is good only
    // while failed() is false.
    float nonNegative(const char* key, float fallback) {
        const float value = number(key, fallback);
        if (value < 0.0f)
            fail(key, "must not be negative");
        return value;
    }
    // Takes the value itself rather than looking it up; `key` serves the message alone. That lets
    // points() name a single entry, such as points[2].
    Vec2 point(const json& value, std::string_view key) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
            !std::isfinite(value[0].get<float>()) || !std::isfinite(value[1].get<float>())) {
            fail(key, "expected a point [x, y]");
            return Vec2{0.0f};
        }
        return {value[0].get<float>(), value[1].get<float>()};
    }
    Color color(const char* key, Color fallback) {
        const auto it = object_.find(key);
        if (it == object_.end())
            return fallback;
        Color color;
        if (!it->is_string() || !parseColor(it->get_ref<const std::string&>(), color)) {
            fail(key,
                 std::string("expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or one of ") + paletteNames());
            return fallback;
        }
        return color;
    }
    // The returned view points into the JSON string or at the fallback, so it must not outlive
    // either of them.
    std::string_view choice(const char* key, std::string_view options, std::string_view fallback) {
        const auto it = object_.find(key);
        if (it == object_.end())
            return fallback;
        if (!it->is_string() || !listed(options, it->get_ref<const std::string&>())) {
            fail(key, "expected one of " + commaList(options));
            return fallback;
        }
        return it->get_ref<const std::string&>();
    }
    std::vector<Vec2> points(size_t least) {
        std::vector<Vec2> out;
        // The key must exist, or at() throws; parseShape has checked that by now. A wrong type or
        // too few entries gives an empty list, while a bad entry becomes (0, 0) and reading goes
        // on with the failure noted.
        const json& value = object_.at("points");
        if (!value.is_array() || value.size() < least) {
            fail("points", "expected an array of at least " + std::to_string(least) + " points [x, y]");
            return out;
        }
        for (size_t i = 0; i < value.size(); ++i)
            out.push_back(point(value[i], "points[" + std::to_string(i) + "]"));
        return out;
    }

private:
    const json& object_;
    std::string where_;
    Status status_;
};

// Middle of the bounding box, not the average of the points, so extra points along one side do not
// shift it: (0,0), (10,0), (10,4), (9,4) gives (5, 2). The list must not be empty.
Vec2 boundsCentre(const std::vector<Vec2>& points) {
    Vec2 low = points.front(), high = points.front();
    for (const Vec2& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return 0.5f * (low + high);
}

// The type comes first because it decides which keys are allowed, then key names, then required
// keys, then values. On failure `shape` may be partly filled, and parsePicture drops it.
Status parseShape(const json& object, const std::string& where, Shape& shape) {
    if (!object.is_object())
        return Status::failure(where + ": expected an object such as {\"type\": \"circle\", ...}");
    const auto typeIt = object.find("type");
    if (typeIt == object.end() || !typeIt->is_string())
        return Status::failure(where +
                               ".type: missing; name the shape, one of rect, roundedRect, circle, ellipse, "
                               "ring, polygon, polyline, line, arc, pie, text");
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const auto kind = std::find_if(kShapeKinds.begin(), kShapeKinds.end(),
                                   [&](const ShapeKind& k) { return k.name == typeName; });
    if (kind == kShapeKinds.end())
        return Status::failure(where + ".type: unknown shape \"" + typeName +
                               "\"; use one of rect, roundedRect, circle, ellipse, ring, polygon, polyline, "
                               "line, arc, pie, text");

    // Every key known, every required key present
    for (const auto& [key, value] : object.items()) {
        // Runs before the required-key check, so a misspelt "raduis" is reported as unknown rather
        // than as a missing radius. Keys of other shapes are refused too, such as "rx" on a
        // circle.
        if (!listed(kCommonKeys, key) && !listed(kind->keys, key))
            return Status::failure(where + "." + key + ": unknown key for a " + typeName + "; its keys are " +
                                   commaList(kind->keys) + " and " + commaList(kCommonKeys));
    }
    size_t start = 0;
    while (start < kind->required.size()) {
        const size_t end = std::min(kind->required.find(' ', start), kind->required.size());
        const std::string key(kind->required.substr(start, end - start));
        if (!object.contains(key))
            return Status::failure(where + "." + key + ": missing; a " + typeName + " needs " +
                                   commaList(kind->required));
        start = end + 1;
    }

    ShapeReader read(object, where);
    shape = Shape{};
    shape.type = kind->type;
    // These types are drawn as a line alone, so they take a stroke by default and no fill.
    const bool open =
        shape.type == ShapeType::Polyline || shape.type == ShapeType::Line || shape.type == ShapeType::Arc;

    // Paint
    if (open) {
        if (read.has("fill"))
            read.fail("fill", "a " + typeName +
                                  " has no area; give its colour as stroke and its thickness "
                                  "as strokeWidth");
        shape.fill = Color{0.0f, 0.0f, 0.0f, 0.0f};
        shape.stroke = read.color("stroke", kInk);
        shape.strokeWidth = read.nonNegative("strokeWidth", 4.0f);
        shape.roundCaps = read.choice("caps", "round butt", "round") == "round";
    } else {
        shape.fill = read.color("fill", shape.type == ShapeType::Text ? kInk : Color{1.0f, 1.0f, 1.0f, 1.0f});
        shape.stroke = read.color("stroke", Color{0.0f, 0.0f, 0.0f, 0.0f});
        // The default stroke has zero alpha, so this width matters once the content gives a stroke
        // colour without a width.
        shape.strokeWidth = read.nonNegative("strokeWidth", 2.0f);
    }
    shape.rotation = read.number("rotation", 0.0f);

    // Geometry, and the centre a rotation turns about
    switch (shape.type) {
    case ShapeType::Rect:
    case ShapeType::RoundedRect:
        // Braces evaluate their items from left to right, so with several bad values the first in
        // this order is the one reported.
        shape.position = {read.number("x", 0.0f), read.number("y", 0.0f)};
        shape.size = {read.nonNegative("width", 0.0f), read.nonNegative("height", 0.0f)};
        // A plain rect cannot carry a radius, because the key check above refused it, so it gets 0
        // here. The round shapes below share one block in the same way: keys that do not belong to
        // the type are absent and yield their fallbacks.
        shape.radius = read.nonNegative("radius", 0.0f);
        shape.pivot = shape.position + 0.5f * shape.size;
        break;
    case ShapeType::Circle:
    case ShapeType::Ellipse:
    case ShapeType::Ring:
    case ShapeType::Arc:
    case ShapeType::Pie:
        shape.center = {read.number("cx", 0.0f), read.number("cy", 0.0f)};
        shape.radius = read.nonNegative("radius", 0.0f);
        shape.radii = {read.nonNegative("rx", 0.0f), read.nonNegative("ry", 0.0f)};
        shape.innerRadius = read.nonNegative("innerRadius", 0.0f);
        shape.startAngle = read.number("start", 0.0f);
        shape.endAngle = read.number("end", 360.0f);
        shape.pivot = shape.center;
        // Equal radii are refused as well, since the band would have no width. After an earlier
        // failure the radii may be fallbacks, so they are not compared.
        if (shape.type == ShapeType::Ring && !read.failed() && shape.innerRadius >= shape.radius)
            read.fail("innerRadius", "must be smaller than radius");
        break;
    case ShapeType::Polygon:
    case ShapeType::Polyline:
        shape.points = read.points(shape.type == ShapeType::Polygon ? 3 : 2);
        // After a failure the list can be empty, and boundsCentre reads its first point.
        if (!read.failed())
            shape.pivot = boundsCentre(shape.points);
        break;
    case ShapeType::Line:
        shape.points = {{read.number("x1", 0.0f), read.number("y1", 0.0f)},
                        {read.number("x2", 0.0f), read.number("y2", 0.0f)}};
        shape.pivot = boundsCentre(shape.points);
        break;
    case ShapeType::Text: {
        shape.position = {read.number("x", 0.0f), read.number("y", 0.0f)};
        shape.pivot = shape.position;
        if (!object.at("text").is_string())
            read.fail("text", "expected a string");
        else
            shape.text = object.at("text").get<std::string>();
        shape.textSize = read.number("size", 52.0f);
        if (!read.failed() && !(shape.textSize >= 1.0f && shape.textSize <= 1024.0f))
            read.fail("size", "expected a text size between 1 and 1024 pixels");
        const std::string_view align = read.choice("align", "left center right", "center");
        // choice() has already refused other words, so the last branch stands for "center".
        shape.align = align == "left"    ? HorizontalAlign::Left
                      : align == "right" ? HorizontalAlign::Right
                                         : HorizontalAlign::Center;
        const std::string_view valign = read.choice("valign", "top middle bottom", "middle");
        shape.verticalAlign = valign == "top"      ? VerticalAlign::Top
                              : valign == "bottom" ? VerticalAlign::Bottom
                                                   : VerticalAlign::Middle;
        break;
    }
    }
    // Comes after the switch so that the content's pivot replaces the default centre. It is in
    // picture coordinates, like the positions, and not relative to the shape.
    if (read.has("pivot") && !read.failed())
        shape.pivot = read.point(object.at("pivot"), "pivot");
    return read.status();
}

Status parseSide(const json& json, const char* key, int& out) {
    const auto it = json.find(key);
    // Compared as 64-bit before narrowing: 4294967297 could turn into 1 as an int and slip
    // through. A number written as 1080.0 is refused, since the JSON library stores it as floating
    // point.
    if (it == json.end() || !it->is_number_integer() || it->get<int64_t>() < 1 ||
        it->get<int64_t>() > kLargestSide)
        return Status::failure(std::string(key) + ": expected a whole number of pixels between 1 and " +
                               std::to_string(kLargestSide));
    out = it->get<int>();
    return Status::success();
}

} // namespace

bool PictureDesc::hasText() const {
    return std::any_of(shapes.begin(), shapes.end(),
                       [](const Shape& s) { return s.type == ShapeType::Text; });
}

// Fills a local picture and moves it to `out` at the end, so a failure leaves `out` as it was. The
// parameter hides the type alias of the same name, but json::exception still finds the type,
// because a name before :: skips variables.
Status parsePicture(const json& json, PictureDesc& out) {
    try {
        // Canvas size
        if (!json.is_object())
            return Status::failure("expected an object {\"width\": ..., \"height\": ..., \"shapes\": [...]}");
        for (const auto& [key, value] : json.items()) {
            // Tested before the sizes, so a misspelt "widht" is named directly instead of being
            // reported as a missing width.
            if (key != "width" && key != "height" && key != "shapes")
                return Status::failure(key + ": unknown key; a picture has width, height and shapes");
        }
        PictureDesc picture;
        if (Status status = parseSide(json, "width", picture.width); !status.ok())
            return status;
        if (Status status = parseSide(json, "height", picture.height); !status.ok())
            return status;

        // Shapes, in painting order
        const auto shapes = json.find("shapes");
        if (shapes == json.end() || !shapes->is_array())
            return Status::failure("shapes: expected an array of shapes, painted in order");
        // Sized up front, so parseShape can write each shape straight into its slot and painting
        // order equals array order.
        picture.shapes.resize(shapes->size());
        for (size_t i = 0; i < shapes->size(); ++i) {
            if (Status status =
                    parseShape((*shapes)[i], "shapes[" + std::to_string(i) + "]", picture.shapes[i]);
                !status.ok())
                return status;
        }
        out = std::move(picture);
        return Status::success();
    } catch (const json::exception& error) {
        // Turns an exception from the JSON library, such as at() on a missing key, into an
        // ordinary failure status.
        return Status::failure(std::string("unreadable picture: ") + error.what());
    }
}

// Puts the path in front of each failure message, giving for instance "menu.json:
// shapes[0].radius: expected a number". `out` changes only on success, as in parsePicture.
Status loadPictureFile(const std::string& path, PictureDesc& out) {
    std::ifstream file(path);
    if (!file)
        return Status::failure(path +
                               ": cannot open the picture file; check the name and that it is in content/");
    std::stringstream text;
    text << file.rdbuf();
    json document;
    if (const Status parsed = parseJsonText(text.str(), document); !parsed.ok())
        return Status::failure(path + ": " + parsed.error +
                               "; check it with a JSON linter (commas, quotes, brackets)");
    const Status status = parsePicture(document, out);
    return status.ok() ? status : Status::failure(path + ": " + status.error);
}

} // namespace sq
