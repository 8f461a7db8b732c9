/*
 * Turns a picture description into RGBA pixels. For each shape rasterizePicture builds two paths
 * in picture units, the area and the stroke, rotates and scales both into pixels, and fills them
 * through one PicturePainter bound to the returned image. The image takes its dimensions from
 * paintedSize, so a caller asking beforehand gets the same numbers. loadPicture is the way in for
 * files: it reports as a status the font and scale conditions that rasterizePicture only asserts.
 */
#include "platform/ui/PictureRasterizer.h"

#include "platform/ui/PicturePainter.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sq {

namespace {

constexpr float kTolerance = 0.15f; // pixels of the painted image between a curve and its segments
constexpr float kLargestScale = 8.0f;

// Glyph outlines for a text shape, placed about its anchor by its alignment
void appendText(const Shape& shape, const Font& font, Path& path) {
    std::vector<char32_t> codepoints;
    decodeUtf8(shape.text, codepoints);
    const FontMetrics metrics = font.metrics(shape.textSize);

    // Lines and their widths
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t begin = 0;
    // Runs one step past the last code point so that the end of the text closes a line just as a
    // newline does. "a\n" gives two lines, the second empty, and empty text gives one empty line,
    // so lines.size() - 1 below cannot wrap around.
    for (size_t i = 0; i <= codepoints.size(); ++i) {
        if (i < codepoints.size() && codepoints[i] != U'\n')
            continue;
        float width = 0.0f;
        for (size_t c = begin; c < i; ++c) {
            // Kerning counts only between neighbours on one line, exactly as in the drawing loop
            // below; if the two differed, centred and right-aligned lines would miss their anchor.
            const int glyph = font.glyphIndex(codepoints[c]);
            width += font.advance(glyph, shape.textSize);
            if (c + 1 < i)
                width += font.kerning(glyph, font.glyphIndex(codepoints[c + 1]), shape.textSize);
        }
        lines.push_back({begin, i, width});
        begin = i + 1;
    }

    // The block about the anchor
    const float blockHeight =
        metrics.ascent + metrics.descent + static_cast<float>(lines.size() - 1) * metrics.lineHeight();
    // y grows down, so raising the block subtracts. With position.y 100 and a block 40 high, top
    // is 100, 80 or 60 for Top, Middle or Bottom.
    float top = shape.position.y;
    if (shape.verticalAlign == VerticalAlign::Middle)
        top -= 0.5f * blockHeight;
    else if (shape.verticalAlign == VerticalAlign::Bottom)
        top -= blockHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = shape.position.x;
        if (shape.align == HorizontalAlign::Center)
            x -= 0.5f * lines[l].width;
        else if (shape.align == HorizontalAlign::Right)
            x -= lines[l].width;
        const float baseline = top + metrics.ascent + static_cast<float>(l) * metrics.lineHeight();
        for (size_t c = lines[l].begin; c < lines[l].end; ++c) {
            const int glyph = font.glyphIndex(codepoints[c]);
            font.appendOutline(glyph, shape.textSize, {x, baseline}, path);
            x += font.advance(glyph, shape.textSize);
            if (c + 1 < lines[l].end)
                x += font.kerning(glyph, font.glyphIndex(codepoints[c + 1]), shape.textSize);
        }
    }
}

// The shape's area, in picture units
void appendArea(const Shape& shape, const Font* font, Path& path) {
    switch (shape.type) {
    case ShapeType::Rect:
        path.addRect(shape.position, shape.position + shape.size);
        break;
    case ShapeType::RoundedRect:
        path.addRoundedRect(shape.position, shape.position + shape.size, shape.radius);
        break;
    case ShapeType::Circle:
        path.addEllipse(shape.center, {shape.radius, shape.radius});
        break;
    case ShapeType::Ellipse:
        path.addEllipse(shape.center, shape.radii);
        break;
    case ShapeType::Ring:
        path.addRing(shape.center, shape.radius, shape.innerRadius);
        break;
    case ShapeType::Polygon:
        path.addPolygon(shape.points);
        break;
    case ShapeType::Pie:
        path.addPie(shape.center, shape.radius, shape.startAngle, shape.endAngle);
        break;
    case ShapeType::Text:
        // Where asserts are compiled out, a missing font leaves the path empty and the text
        // unpainted instead of dereferencing null.
        assert(font && "a picture with text needs a font; load one and pass it to rasterizePicture");
        if (font)
            appendText(shape, *font, path);
        break;
    case ShapeType::Polyline:
    case ShapeType::Line:
    case ShapeType::Arc:
        break;
    }
}

} // namespace

void paintedSize(const PictureDesc& picture, float scale, int& width, int& height) {
    // The same clamp as in rasterizePicture, so both agree on odd scales too. A picture 20 units
    // wide at 1/64 rounds to 0 pixels and is raised to 1.
    scale = std::clamp(scale, 1.0f / 64.0f, kLargestScale);
    width = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) * scale)));
    height = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height) * scale)));
}

Bitmap rasterizePicture(const PictureDesc& picture, const Font* font, float scale) {
    assert(scale > 0.0f && scale <= kLargestScale && "paint pictures at a scale between 0 and 8");
    scale = std::clamp(scale, 1.0f / 64.0f, kLargestScale);
    Bitmap image;
    paintedSize(picture, scale, image.width, image.height);
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    PicturePainter painter(image);
    // Curves are flattened in picture units and scaled afterwards, so the pixel tolerance is
    // divided by the scale: at 0.5 it is 0.3 units, which shrink to 0.15 pixels.
    const float tolerance = kTolerance / scale;

    for (const Shape& shape : picture.shapes) {
        Path area(tolerance);
        Path stroke(tolerance);
        const bool stroked = shape.stroke.a > 0.0f && shape.strokeWidth > 0.0f;

        // Geometry in picture units
        if (shape.type == ShapeType::Polyline || shape.type == ShapeType::Line) {
            stroke.addStroke(shape.points, false, shape.strokeWidth, shape.roundCaps);
        } else if (shape.type == ShapeType::Arc) {
            stroke.addArcBand(shape.center, shape.radius, shape.strokeWidth, shape.startAngle, shape.endAngle,
                              shape.roundCaps);
        } else {
            appendArea(shape, font, area);
            if (stroked)
                stroke.addOutlineOf(area, shape.strokeWidth);
        }
        // Must follow addOutlineOf, because strokeWidth is in picture units and the outline is
        // taken from the untransformed area. Both paths get the same rotation and pivot, which
        // keeps the stroke on its edge.
        area.transform(shape.rotation, shape.pivot, scale);
        stroke.transform(shape.rotation, shape.pivot, scale);

        // Paint: text outlines go under the letters, other strokes over the edge
        if (shape.type == ShapeType::Text && stroked)
            painter.fill(stroke, shape.stroke);
        painter.fill(area, shape.fill);
        if (shape.type != ShapeType::Text && stroked)
            painter.fill(stroke, shape.stroke);
    }
    return image;
}

Status loadPicture(const std::string& path, const Font* font, float scale, Bitmap& out) {
    PictureDesc picture;
    if (Status status = loadPictureFile(path, picture); !status.ok())
        return status;
    if (picture.hasText() && (font == nullptr || !font->loaded()))
        return Status::failure(path +
                               ": the picture has text; load the font (DejaVuSans-Bold.ttf) before it");
    // Written as a negation so that NaN, which fails every comparison, is rejected too. `out` is
    // assigned only after all checks, so a failure leaves it untouched.
    if (!(scale > 0.0f && scale <= kLargestScale))
        return Status::failure(path + ": scale " + std::to_string(scale) + " must be above 0 and at most 8");
    out = rasterizePicture(picture, font, scale);
    return Status::success();
}

} // namespace sq
