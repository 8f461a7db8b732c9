/*
 * Bakes a font's glyphs into one texture, saves and restores the result as bytes, and measures
 * text with it. Building renders each glyph, optionally grows a copy for outlines, packs the
 * bitmaps onto shelves, copies their coverage into the image and records where each one landed.
 * Glyphs and kerning pairs end up in sorted arrays, which the lookups search by halves, so both
 * must stay sorted. Either a build or a restore has to succeed before glyphs are looked up or text
 * is measured. Stored measures are in pixels at the bake size; only the text measurement scales
 * them to a requested size.
 */
#include "platform/ui/FontAtlas.h"

#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <numeric>

namespace sq {

namespace {

// Symbols beyond Latin-1 that the game's texts use: dashes, curly quotes, bullet, ellipsis, euro,
// arrows, stars, heart, note, tick and cross. Add one here when a text needs it.
constexpr char32_t kSymbols[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2026, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193,
                                 0x2605, 0x2606, 0x2665, 0x266A, 0x2713, 0x2717};

// Empty texels between glyphs: text is drawn down to about a quarter of the baked size, where the
// renderer samples the third mip level, whose texels each cover 8 of these; a smaller gap lets a
// letter's neighbours bleed into its box as grey lines.
constexpr int kGap = 8;

// A glyph's coverage grown by `radius` pixels: the maximum, over the disc around each texel, of
// the coverage weighted by how much of the texel the disc reaches. Only edge texels spread; the
// inside of a glyph is already covered by its own coverage.
GlyphBitmap dilate(const GlyphBitmap& source, float radius) {
    // One texel more than the rounded-up radius, so the outermost ring of the grown bitmap stays
    // empty. The offsets move back by the same amount, which keeps the grown glyph centred under
    // the plain one.
    const int pad = static_cast<int>(std::ceil(radius)) + 1;
    GlyphBitmap grown;
    grown.width = source.width + 2 * pad;
    grown.height = source.height + 2 * pad;
    grown.offsetX = source.offsetX - pad;
    grown.offsetY = source.offsetY - pad;
    grown.coverage.assign(static_cast<size_t>(grown.width) * grown.height, 0);

    // Weights fall from 1 to 0 across one texel at the disc's rim. For radius 2, pad is 3 and the
    // kernel 7 by 7: distance 1 weighs 1, distance 2 weighs 0.5 and distance 3 weighs 0.
    std::vector<float> kernel(static_cast<size_t>(2 * pad + 1) * (2 * pad + 1));
    for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx)
            kernel[(dy + pad) * (2 * pad + 1) + dx + pad] =
                std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);

    const auto at = [&](int x, int y) -> int {
        // Outside the bitmap counts as uncovered, so a full texel on the border is treated as an
        // edge and spreads.
        if (x < 0 || y < 0 || x >= source.width || y >= source.height)
            return 0;
        return source.coverage[static_cast<size_t>(y) * source.width + x];
    };
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const int value = at(x, y);
            if (value == 0)
                continue;
            // Stored apart from the kernel pass, because inner texels skip that pass and, with a
            // radius below 0.5, even the kernel's centre weighs less than 1.
            uint8_t& centre = grown.coverage[static_cast<size_t>(y + pad) * grown.width + x + pad];
            centre = std::max(centre, static_cast<uint8_t>(value));
            const bool edge = value < 255 || at(x - 1, y) < 255 || at(x + 1, y) < 255 || at(x, y - 1) < 255 ||
                              at(x, y + 1) < 255;
            if (!edge)
                continue;
            // The kernel reaches at most `pad` texels and the grown bitmap has that margin on each
            // side, so the target index stays in range without a check.
            for (int dy = -pad; dy <= pad; ++dy) {
                for (int dx = -pad; dx <= pad; ++dx) {
                    const float weight = kernel[(dy + pad) * (2 * pad + 1) + dx + pad];
                    uint8_t& target =
                        grown.coverage[static_cast<size_t>(y + pad + dy) * grown.width + x + pad + dx];
                    target = std::max(target,
                                      static_cast<uint8_t>(std::lround(weight * static_cast<float>(value))));
                }
            }
        }
    }
    return grown;
}

struct Placement {
    int x = 0;
    int y = 0;
};

} // namespace

Status FontAtlas::build(const Font& font, const FontAtlasDesc& desc) {
    if (!font.loaded())
        return Status::failure(
            "font atlas: the font is not loaded; call Font::load first and check its status");
    // The range is written as a negated "inside" test so that a NaN, which fails both comparisons,
    // is refused too.
    if (!(desc.pixelSize >= 4.0f && desc.pixelSize <= 512.0f))
        return Status::failure("font atlas: pixel size " + std::to_string(desc.pixelSize) +
                               " is out of range; bake between 4 and 512 pixels");
    if (!(desc.outlineWidth >= 0.0f && desc.outlineWidth <= desc.pixelSize * 0.25f))
        return Status::failure("font atlas: outline width " + std::to_string(desc.outlineWidth) +
                               " must be between 0 and a quarter of the pixel size");
    if (desc.width < 64 || desc.width > 8192)
        return Status::failure("font atlas: width " + std::to_string(desc.width) +
                               " must be between 64 and 8192");
    desc_ = desc;
    metrics_ = font.metrics(desc.pixelSize);
    glyphs_.clear();
    kerning_.clear();

    // The code points the font has, sorted
    std::vector<char32_t> codepoints;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        codepoints.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        codepoints.push_back(c);
    codepoints.insert(codepoints.end(), std::begin(kSymbols), std::end(kSymbols));
    // A code point the font lacks is dropped here, so later lookups fall back to '?'. Space is
    // kept even without a glyph of its own, since text needs its advance.
    std::erase_if(codepoints, [&](char32_t c) { return c != U' ' && font.glyphIndex(c) == 0; });

    // Coverage of every glyph, and of its grown copy for outlines
    std::vector<int> fontGlyphs;
    // The indices of codepoints, fontGlyphs and this list must stay in step, so an outline that is
    // not baked still takes its slot as an empty bitmap.
    std::vector<GlyphBitmap> bitmaps; // plain glyph i at 2i, outline at 2i + 1
    for (const char32_t c : codepoints) {
        const int glyph = font.glyphIndex(c);
        fontGlyphs.push_back(glyph);
        GlyphBitmap plain;
        font.render(glyph, desc.pixelSize, plain);
        GlyphBitmap outline =
            desc.outlineWidth > 0.0f && plain.width > 0 ? dilate(plain, desc.outlineWidth) : GlyphBitmap{};
        bitmaps.push_back(std::move(plain));
        bitmaps.push_back(std::move(outline));
    }

    // Shelf packing, tallest first
    std::vector<size_t> order(bitmaps.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return bitmaps[a].height > bitmaps[b].height; });
    std::vector<Placement> placements(bitmaps.size());
    // The pen starts one gap in from the corner, and the width checks keep a gap at the right edge
    // as well. Two bitmaps 40 texels wide land at x = 8 and x = 8 + 40 + 8 = 56.
    int penX = kGap, penY = kGap, shelfHeight = 0;
    for (const size_t i : order) {
        const GlyphBitmap& bitmap = bitmaps[i];
        if (bitmap.width == 0 || bitmap.height == 0)
            continue;
        // With this ruled out, a bitmap moved to a new shelf is sure to fit there, so the wrap
        // below needs no second check.
        if (bitmap.width + 2 * kGap > desc.width)
            return Status::failure("font atlas: a glyph is wider than the atlas; make the atlas wider or the "
                                   "pixel size smaller");
        if (penX + bitmap.width + kGap > desc.width) {
            penX = kGap;
            // The shelf just finished sets the step down. As bitmaps come tallest first, its
            // height is that of its first bitmap.
            penY += shelfHeight + kGap;
            shelfHeight = 0;
        }
        placements[i] = {penX, penY};
        penX += bitmap.width + kGap;
        shelfHeight = std::max(shelfHeight, bitmap.height);
    }
    // Rounded up to a power of two, so the height halves evenly from one mip level to the next. A
    // last shelf at y = 300 that is 50 high needs 300 + 50 + 8 = 358 and gets 512.
    int height = 1;
    while (height < penY + shelfHeight + kGap)
        height *= 2;

    // Texels: white, coverage in alpha
    image_.width = desc.width;
    image_.height = height;
    image_.rgba.assign(static_cast<size_t>(image_.width) * image_.height * 4, 0);
    // Empty texels are made white too. With straight alpha, black ones would darken the glyph
    // edges when the texture is filtered.
    for (size_t p = 0; p < image_.rgba.size(); p += 4)
        image_.rgba[p] = image_.rgba[p + 1] = image_.rgba[p + 2] = 255;
    const Vec2 texel{1.0f / static_cast<float>(image_.width), 1.0f / static_cast<float>(image_.height)};
    // Copies bitmap i to its placement and returns its quad. It needs the placements and the sized
    // image from above. An empty bitmap returns a default quad, whose empty() is true, and touches
    // no texel.
    const auto place = [&](size_t i) {
        const GlyphBitmap& bitmap = bitmaps[i];
        GlyphQuadSource source;
        if (bitmap.width == 0 || bitmap.height == 0)
            return source;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                image_.pixel(placements[i].x + x, placements[i].y + y)[3] =
                    bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
        source.min = {static_cast<float>(bitmap.offsetX), static_cast<float>(bitmap.offsetY)};
        source.max = source.min + Vec2{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
        // The uv box follows the bitmap's outer texel edges and leaves the gap out: in an atlas
        // 1024 wide, a bitmap at x = 56 that is 40 wide runs from u = 56 / 1024 to 96 / 1024.
        source.uvMin = Vec2{static_cast<float>(placements[i].x), static_cast<float>(placements[i].y)} * texel;
        source.uvMax = Vec2{static_cast<float>(placements[i].x + bitmap.width),
                            static_cast<float>(placements[i].y + bitmap.height)} *
                       texel;
        return source;
    };
    for (size_t g = 0; g < codepoints.size(); ++g) {
        AtlasGlyph glyph;
        glyph.codepoint = codepoints[g];
        glyph.advance = font.advance(fontGlyphs[g], desc.pixelSize);
        glyph.plain = place(2 * g);
        glyph.outline = place(2 * g + 1);
        glyphs_.push_back(glyph);
    }
    // find() relies on this order. Sorting here means kSymbols does not have to be kept in order
    // by hand.
    std::sort(glyphs_.begin(), glyphs_.end(),
              [](const AtlasGlyph& a, const AtlasGlyph& b) { return a.codepoint < b.codepoint; });

    // Kerning between every pair that has any, for a binary search at layout time
    for (size_t a = 0; a < codepoints.size(); ++a) {
        for (size_t b = 0; b < codepoints.size(); ++b) {
            const float adjust = font.kerning(fontGlyphs[a], fontGlyphs[b], desc.pixelSize);
            // Pairs without an adjustment are left out; kerning() answers 0 for a pair it does not
            // find.
            if (adjust != 0.0f)
                kerning_.emplace_back((static_cast<uint64_t>(codepoints[a]) << 32) | codepoints[b], adjust);
        }
    }
    std::sort(kerning_.begin(), kerning_.end());
    // Has to follow the sort, because it stores an index into glyphs_. It is -1 when the font has
    // no '?'.
    fallback_ = find(U'?');
    return Status::success();
}

// Saved layout: the description, metrics, fallback, glyph and kerning counts and arrays, the
// image size, then one coverage byte a texel
namespace {

// Values are stored as raw memory, so a change to the fields of a saved struct or to their order
// needs a new number here; restore() then refuses the older bytes.
constexpr uint32_t kSavedLayout = 0x53514641u + 1u; // "SQFA", then the layout's number

// Appends the value's bytes as they lie in memory, so T must be trivially copyable and the reader
// must share its layout and byte order.
template <typename T> void put(std::vector<uint8_t>& out, const T& value) {
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Reads one value and moves `in` past it; when too few bytes remain, both stay unchanged. Copying
// with memcpy also copes with values that are not aligned in the byte stream.
template <typename T> bool take(std::span<const uint8_t>& in, T& value) {
    if (in.size() < sizeof(T))
        return false;
    std::memcpy(&value, in.data(), sizeof(T));
    in = in.subspan(sizeof(T));
    return true;
}

} // namespace

std::vector<uint8_t> FontAtlas::save() const {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(image_.width) * image_.height + glyphs_.size() * sizeof(AtlasGlyph) +
                kerning_.size() * sizeof(kerning_[0]) + 256);
    put(out, kSavedLayout);
    put(out, desc_);
    put(out, metrics_);
    put(out, fallback_);
    put(out, static_cast<uint32_t>(glyphs_.size()));
    put(out, static_cast<uint32_t>(kerning_.size()));
    for (const AtlasGlyph& glyph : glyphs_)
        put(out, glyph);
    // Key and adjustment are written separately, so padding inside std::pair does not reach the
    // saved bytes. restore() counts on sizeof(uint64_t) + sizeof(float) for an entry.
    for (const auto& [pair, adjust] : kerning_) {
        put(out, pair);
        put(out, adjust);
    }
    put(out, image_.width);
    put(out, image_.height);
    for (size_t p = 3; p < image_.rgba.size(); p += 4)
        out.push_back(image_.rgba[p]);
    return out;
}

Status FontAtlas::restore(std::span<const uint8_t> bytes) {
    const Status damaged = Status::failure("font atlas: the saved atlas is damaged or of another version");
    uint32_t layout = 0, glyphCount = 0, kerningCount = 0;
    FontAtlasDesc desc;
    FontMetrics metrics;
    int fallback = -1, width = 0, height = 0;
    if (!take(bytes, layout) || layout != kSavedLayout || !take(bytes, desc) || !take(bytes, metrics) ||
        !take(bytes, fallback) || !take(bytes, glyphCount) || !take(bytes, kerningCount))
        return damaged;
    // Checked before the vectors are sized, so a damaged count cannot ask for a huge allocation.
    // It also guarantees that the unchecked take() calls below succeed.
    if (bytes.size() < static_cast<size_t>(glyphCount) * sizeof(AtlasGlyph) +
                           static_cast<size_t>(kerningCount) * (sizeof(uint64_t) + sizeof(float)))
        return damaged;
    std::vector<AtlasGlyph> glyphs(glyphCount);
    std::vector<std::pair<uint64_t, float>> kerning(kerningCount);
    for (AtlasGlyph& glyph : glyphs)
        take(bytes, glyph);
    for (auto& [pair, adjust] : kerning) {
        take(bytes, pair);
        take(bytes, adjust);
    }
    // What remains after the size fields must be exactly one byte a texel. The fallback must index
    // a real glyph, so an atlas saved without '?' is refused.
    if (!take(bytes, width) || !take(bytes, height) || width <= 0 || height <= 0 || width > 8192 ||
        height > 8192 || bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
        fallback < 0 || fallback >= static_cast<int>(glyphCount))
        return damaged;
    // Members change only from here on, after the last check, which is what leaves the atlas
    // intact on a refusal.
    desc_ = desc;
    metrics_ = metrics;
    fallback_ = fallback;
    glyphs_ = std::move(glyphs);
    kerning_ = std::move(kerning);
    image_.width = width;
    image_.height = height;
    image_.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    for (size_t p = 0; p < bytes.size(); ++p)
        image_.rgba[p * 4 + 3] = bytes[p];
    return Status::success();
}

int FontAtlas::find(char32_t codepoint) const {
    // lower_bound gives the first glyph not below the code point, which may be a higher one or the
    // end, hence the equality test that follows.
    const auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                                     [](const AtlasGlyph& g, char32_t c) { return g.codepoint < c; });
    if (it == glyphs_.end() || it->codepoint != codepoint)
        return -1;
    return static_cast<int>(it - glyphs_.begin());
}

bool FontAtlas::contains(char32_t codepoint) const {
    return find(codepoint) >= 0;
}

// The reference points into glyphs_, so it does not outlive the next build() or restore().
const AtlasGlyph& FontAtlas::glyph(char32_t codepoint) const {
    assert(fallback_ >= 0 && "build the atlas before laying out text with it");
    const int index = find(codepoint);
    return glyphs_[static_cast<size_t>(index >= 0 ? index : fallback_)];
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    // Must be packed exactly as in build(), left neighbour in the high half: 'A' then 'V' is 0x41
    // << 32 | 0x56, a different entry from 'V' then 'A'.
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    const auto it =
        std::lower_bound(kerning_.begin(), kerning_.end(), key,
                         [](const std::pair<uint64_t, float>& entry, uint64_t k) { return entry.first < k; });
    return it != kerning_.end() && it->first == key ? it->second : 0.0f;
}

Vec2 FontAtlas::measure(std::string_view utf8, float size) const {
    // An atlas baked at 64 and measured at 32 gives 0.5. Widths are summed at the bake size and
    // scaled once at the end.
    const float scale = size / desc_.pixelSize;
    float widest = 0.0f, width = 0.0f;
    int lines = 1;
    char32_t previous = 0;
    size_t at = 0;
    while (at < utf8.size()) {
        const char32_t c = decodeNextUtf8(utf8, at);
        if (c == U'\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            // Zero means no left neighbour, so the last letter of one line is not kerned against
            // the first of the next.
            previous = 0;
            ++lines;
            continue;
        }
        width += glyph(c).advance + (previous != 0 ? kerning(previous, c) : 0.0f);
        previous = c;
    }
    // The last line has no newline to record it, so it is compared here.
    widest = std::max(widest, width);
    // Three lines measure ascent + descent + 2 line heights. Empty text still has the height of
    // one line, and a trailing newline adds another.
    const float height =
        metrics_.ascent + metrics_.descent + static_cast<float>(lines - 1) * metrics_.lineHeight();
    return Vec2{widest, height} * scale;
}

} // namespace sq
