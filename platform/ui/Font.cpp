/*
 * Loads one TrueType file, plain or gzip-compressed, into memory and answers questions about its
 * glyphs through stb_truetype. Loading has to succeed first, since the queries work on the state
 * it sets up. Callers turn a code point into a glyph index and pass that index to the measuring,
 * outline and bitmap calls. These derive their scale afresh from the pixel height, so one loaded
 * font serves different sizes and no result is cached. Positions come out in pixels with y growing
 * downwards, although the font's own units grow upwards.
 */
#include "platform/ui/Font.h"

#include <cassert>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// stb_image's inflate, for fonts shipped gzip-compressed; static, so that it cannot clash with
// another copy of stb_image in the same program
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace sq {

// Lives on the heap behind Font's pointer, so moving a Font leaves it in place. `info` keeps a raw
// pointer into `bytes`, so the vector must not be resized or replaced once stbtt_InitFont has run.
struct Font::Data {
    std::vector<unsigned char> bytes; // stb_truetype reads the file in place
    stbtt_fontinfo info{};
};

// These are defined here because unique_ptr needs the complete Data type to destroy it.
Font::Font() = default;
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

namespace {

// The file inside a gzip member (RFC 1952): header, deflate stream, CRC and size. False for
// anything else or a stream that does not inflate to the size the trailer gives.
bool gunzip(const std::vector<unsigned char>& packed, std::vector<unsigned char>& out) {
    // A 10-byte header and an 8-byte trailer make 18 the minimum, which also keeps the read of the
    // extra field's length at bytes 10 and 11 in range.
    if (packed.size() < 18 || packed[0] != 0x1f || packed[1] != 0x8b || packed[2] != 8)
        return false;
    const unsigned char flags = packed[3];
    // The optional fields follow the fixed header in the order tested below; skipping them in
    // another order would leave `at` off the deflate data.
    size_t at = 10;
    // A little-endian length comes first: length bytes 05 00 move `at` from 10 to 17.
    if (flags & 4) // extra field
        at += 2 + (packed[at] | (static_cast<size_t>(packed[at + 1]) << 8));
    for (const unsigned char zeroEnded : {8, 16}) // file name, comment
        if (flags & zeroEnded)
            while (at < packed.size() && packed[at++] != 0) {
            }
    if (flags & 2) // header CRC
        at += 2;
    // The skips may have run past the end, so this must come before `end - at`, which is unsigned
    // and would wrap around.
    if (at + 8 > packed.size())
        return false;
    const size_t end = packed.size() - 8;
    const uint32_t size = packed[end + 4] | (packed[end + 5] << 8) | (packed[end + 6] << 16) |
                          (static_cast<uint32_t>(packed[end + 7]) << 24);
    int length = 0;
    // Gzip wraps raw deflate data without zlib's header, hence this variant. The returned buffer
    // is owned here until STBI_FREE.
    char* inflated = stbi_zlib_decode_noheader_malloc(reinterpret_cast<const char*>(packed.data() + at),
                                                      static_cast<int>(end - at), &length);
    if (inflated == nullptr)
        return false;
    out.assign(inflated, inflated + length);
    STBI_FREE(inflated);
    return static_cast<uint32_t>(length) == size;
}

} // namespace

Status Font::load(const std::string& path) {
    // Dropped first, so a failed load leaves the font unloaded rather than holding the previous
    // one. The new data is kept only once stbtt_InitFont has accepted it.
    data_.reset();
    // Whole file into memory
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Status::failure("font file " + path +
                               " not found; the game's font ships in its content folder (content/fonts)");
    auto data = std::make_unique<Data>();
    data->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A font shipped compressed (.ttf.gz) is inflated first
    if (path.ends_with(".gz")) {
        std::vector<unsigned char> inflated;
        if (!gunzip(data->bytes, inflated))
            return Status::failure("font file " + path +
                                   " is not a whole gzip file; restore it from content/fonts or give the "
                                   "path of a .ttf file");
        data->bytes = std::move(inflated);
    }

    // The font table directory
    const int offset = data->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data->bytes.data(), 0) : -1;
    // Fewer than 12 bytes cannot hold the directory's header; such a file gets offset -1 and is
    // refused before stb_truetype reads it.
    if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset))
        return Status::failure(
            "font file " + path +
            " is not a TrueType font; restore content/fonts/DejaVuSans-Bold.ttf.gz or give the "
            "path of a .ttf file");
    data_ = std::move(data);
    return Status::success();
}

bool Font::loaded() const {
    return data_ != nullptr;
}

FontMetrics Font::metrics(float pixelSize) const {
    assert(loaded() && "load the font before asking for its metrics");
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&data_->info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
    // With ascent 1900, descent -500 and a pixel size of 24, the scale is 24 / 2400 = 0.01, giving
    // 19 above and 5 below the baseline. The font stores descent as a negative number, hence the
    // sign change.
    return {static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale,
            static_cast<float>(lineGap) * scale};
}

int Font::glyphIndex(char32_t codepoint) const {
    assert(loaded() && "load the font before asking for glyphs");
    return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codepoint));
}

float Font::advance(int glyph, float pixelSize) const {
    int advanceWidth = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&data_->info, glyph, &advanceWidth, &leftBearing);
    return static_cast<float>(advanceWidth) * stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
}

float Font::kerning(int leftGlyph, int rightGlyph, float pixelSize) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&data_->info, leftGlyph, rightGlyph)) *
           stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
}

void Font::appendOutline(int glyph, float pixelSize, Vec2 origin, Path& path) const {
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&data_->info, glyph, &vertices);
    const float scale = stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
    // Font units are y up; pictures are y down
    const auto at = [&](float x, float y) { return origin + Vec2{x * scale, -y * scale}; };
    // The vertex list marks where a contour starts but not where it ends, so each one is closed at
    // the next move and the last one after the loop.
    bool open = false;
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const Vec2 point = at(v.x, v.y);
        switch (v.type) {
        case STBTT_vmove:
            if (open)
                path.endContour();
            path.beginContour(point);
            open = true;
            break;
        case STBTT_vline:
            path.lineTo(point);
            break;
        case STBTT_vcurve:
            path.quadTo(at(v.cx, v.cy), point);
            break;
        case STBTT_vcubic:
            path.cubicTo(at(v.cx, v.cy), at(v.cx1, v.cy1), point);
            break;
        default:
            break;
        }
    }
    if (open)
        path.endContour();
    stbtt_FreeShape(&data_->info, vertices);
}

void Font::render(int glyph, float pixelSize, GlyphBitmap& out) const {
    const float scale = stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is in whole pixels relative to the pen, y down: a glyph standing 12 pixels high on
    // the baseline has y0 = -12 and y1 = 0.
    stbtt_GetGlyphBitmapBox(&data_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    out.offsetX = x0;
    out.offsetY = y0;
    // Assigned even for an empty box, so a reused `out` keeps nothing of its last glyph.
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    if (out.width > 0 && out.height > 0)
        stbtt_MakeGlyphBitmap(&data_->info, out.coverage.data(), out.width, out.height, out.width, scale,
                              scale, glyph);
}

} // namespace sq
