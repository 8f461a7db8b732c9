#pragma once
// A TrueType font loaded from a file (DejaVu Sans Bold for the whole game), read through
// stb_truetype. Sizes are pixel heights: at size s, ascent + descent of the font is s pixels.
// Loading happens once at start-up; nothing here is meant for the per-frame path.
#include "platform/core/Result.h"
#include "platform/ui/Path.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sq {

// Vertical measures in pixels at one size; `descent` is the distance below the baseline.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float lineHeight() const { return ascent + descent + lineGap; }
};

// A glyph's coverage at one size; offsets place its top-left relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::vector<uint8_t> coverage; // width * height, rows top first
};

class Font {
public:
    Font();
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    // Reads the file; a missing or broken file gives a message naming it and the fix.
    Status load(const std::string& path);
    bool loaded() const;

    FontMetrics metrics(float pixelSize) const;
    // The font's glyph for a code point; 0 (the font's "missing" box) when it has none.
    int glyphIndex(char32_t codepoint) const;
    float advance(int glyph, float pixelSize) const;
    float kerning(int leftGlyph, int rightGlyph, float pixelSize) const;

    // The glyph's outline as contours in y-down pixels, with the pen on the baseline at `origin`.
    void appendOutline(int glyph, float pixelSize, Vec2 origin, Path& path) const;
    // The glyph's anti-aliased coverage, as stb_truetype draws it.
    void render(int glyph, float pixelSize, GlyphBitmap& out) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

} // namespace sq
