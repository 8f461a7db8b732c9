#pragma once
// UTF-8 text laid out in a box as glyph quads for the renderer.
//
// The box's top-left corner is the origin; x grows right and y down, in pixels. Lines break at
// explicit newlines and, when wrapping, at spaces once a word would pass the box's width. With best
// fit, the size shrinks (never grows) until every line fits the width and all lines fit the height;
// only if even the minimum size does not fit are over-long words broken between letters, and
// overflowed() reports what still sticks out.
//
// Outlined text needs an atlas baked with an outline: the grown glyphs come first in quads(), in the
// outline colour, then the plain ones; the outline is outlineWidth() of the atlas scaled with the
// size, and fitting keeps it inside the box too.
//
// Cost: update() compares the text, box and style with the last ones and does nothing when they are
// equal, so a label can call it every frame. A new layout reuses the buffers, which only grow.
#include "platform/core/Math.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextAlign.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct TextStyle {
    float size = 52.0f; // pixel height of the font (the speech cloud's size at the 1080 reference)
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float lineSpacing = 1.0f; // multiple of the font's line height
    bool wrap = true;
    bool bestFit = true;
    float minSize = 12.0f; // best fit stops shrinking here
    Color color = kInk;
    bool outline = false;
    Color outlineColor = kInk;

    bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
    Vec2 min; // top-left corner in box pixels
    Vec2 max;
    Vec2 uvMin; // atlas uv of the top-left corner (v grows downwards, like the atlas rows)
    Vec2 uvMax;
    Color color;
};

class TextLayout {
public:
    // Lays the text out again when anything differs from the last call; true when it did. The atlas
    // must outlive the layout's use of it.
    bool update(const FontAtlas& atlas, std::string_view utf8, Vec2 box, const TextStyle& style);

    std::span<const GlyphQuad> quads() const { return quads_; }
    float size() const { return size_; } // after best fit
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Bounds of the laid-out lines (widest line by ascent-to-descent block), in box pixels.
    Vec2 textMin() const { return textMin_; }
    Vec2 textMax() const { return textMax_; }
    bool overflowed() const { return overflowed_; }

private:
    struct Line {
        size_t begin; // code point range
        size_t end;
        float width; // pixels at the bake size, trailing spaces left out
    };

    void layout();
    // Breaks the text into lines no wider than `limit` bake-size pixels where spaces allow.
    void breakLines(float limit, bool splitWords);
    float measure(size_t begin, size_t end) const;
    // True when the lines broken for `size` fit the box.
    bool fits(float size, bool splitWords);
    void emitQuads();

    const FontAtlas* atlas_ = nullptr;
    std::string text_;
    Vec2 box_{0.0f};
    TextStyle style_;
    bool laidOut_ = false;

    std::vector<char32_t> codepoints_;
    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
    float size_ = 0.0f;
    Vec2 textMin_{0.0f};
    Vec2 textMax_{0.0f};
    bool overflowed_ = false;
};

} // namespace sq
