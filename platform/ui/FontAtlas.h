#pragma once
// The glyphs of one font baked at one pixel size into a single RGBA8 texture for the renderer:
// Latin-1 (U+0020-U+007E, U+00A0-U+00FF) plus the symbols listed in FontAtlas.cpp. Texels are
// white with the glyph's coverage in alpha, so the renderer tints them with the quad's colour.
//
// With an outline width, every glyph is baked a second time grown by that many pixels (a dilation
// of its coverage by a disc); drawing the grown glyphs in the outline colour under the plain ones
// gives outlined text. Lookups (glyphs, kerning pairs) are binary searches over sorted arrays.
#include "platform/core/Result.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Font.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sq {

struct FontAtlasDesc {
    float pixelSize = 64.0f;   // bake size; text drawn at up to about this size stays sharp
    float outlineWidth = 0.0f; // pixels at the bake size; 0 bakes no outline glyphs
    int width = 1024;          // atlas width in texels; the height grows to a power of two
};

// Placement of a glyph relative to the pen on the baseline, in y-down pixels at the bake size,
// and where it lies in the atlas (uv 0,0 is the top-left texel corner, v grows downwards).
struct GlyphQuadSource {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

struct AtlasGlyph {
    char32_t codepoint = 0;
    float advance = 0.0f;    // pixels at the bake size
    GlyphQuadSource plain;   // empty for spaces
    GlyphQuadSource outline; // empty when the atlas bakes no outline
};

class FontAtlas {
public:
    // Bakes the glyphs the font has; the font is not needed afterwards.
    Status build(const Font& font, const FontAtlasDesc& desc);

    // The baked atlas as bytes, and back: a later run reads it instead of baking it again. The
    // texels keep their coverage only (they are all white). restore() refuses bytes that are
    // short, damaged or of another layout, and then leaves the atlas as it was.
    std::vector<uint8_t> save() const;
    Status restore(std::span<const uint8_t> bytes);

    const Bitmap& image() const { return image_; }
    float pixelSize() const { return desc_.pixelSize; }
    float outlineWidth() const { return desc_.outlineWidth; }
    const FontMetrics& metrics() const { return metrics_; }

    // The glyph for a code point; '?' stands in for code points the atlas does not hold.
    const AtlasGlyph& glyph(char32_t codepoint) const;
    bool contains(char32_t codepoint) const;
    // Pen adjustment between two neighbours, in pixels at the bake size.
    float kerning(char32_t left, char32_t right) const;
    // Width of the widest line and height of the block of lines (ascent of the first to descent
    // of the last, line height apart) of UTF-8 text at `size`, breaking only at newlines. Does
    // not allocate.
    Vec2 measure(std::string_view utf8, float size) const;

private:
    int find(char32_t codepoint) const; // index into glyphs_, or -1

    FontAtlasDesc desc_;
    FontMetrics metrics_;
    Bitmap image_;
    std::vector<AtlasGlyph> glyphs_;                  // sorted by code point
    std::vector<std::pair<uint64_t, float>> kerning_; // (left << 32 | right) -> adjustment, sorted
    int fallback_ = -1;
};

} // namespace sq
