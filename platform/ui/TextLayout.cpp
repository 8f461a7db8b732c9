/*
 * Breaks text into lines, finds a size that fits the box and emits one quad per visible glyph and
 * pass. update stores the inputs and calls layout, which decodes the text and tries sizes through
 * fits; each try breaks the lines afresh into lines_. emitQuads then reads lines_ and size_, so
 * the last fits call before it must have been made at the size that is kept. Line widths stay in
 * bake-size pixels and are scaled only where they are compared or placed.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sq {

namespace {

// Twelve halvings narrow a 12 to 52 search, 40 pixels wide, to 40 / 4096, about 0.01 pixel.
constexpr int kFitSteps = 12;      // halvings of the best-fit search
constexpr float kFitSlack = 0.01f; // pixels of rounding a fitting line may have

} // namespace

bool TextLayout::update(const FontAtlas& atlas, std::string_view utf8, Vec2 box, const TextStyle& style) {
    // Nothing changed: keep the quads
    if (laidOut_ && atlas_ == &atlas && text_ == utf8 && box_ == box && style_ == style)
        return false;
    assert((!style.outline || atlas.outlineWidth() > 0.0f) &&
           "outlined text needs an atlas baked with FontAtlasDesc::outlineWidth > 0");
    atlas_ = &atlas;
    // Kept as a copy, since the caller's characters may be gone when the next call compares
    // against them.
    text_.assign(utf8);
    // Negative, infinite and NaN sides all become 0, so the arithmetic below works on finite
    // numbers.
    box_ = {std::isfinite(box.x) ? std::max(box.x, 0.0f) : 0.0f,
            std::isfinite(box.y) ? std::max(box.y, 0.0f) : 0.0f};
    style_ = style;
    laidOut_ = true;
    layout();
    return true;
}

float TextLayout::measure(size_t begin, size_t end) const {
    while (end > begin && codepoints_[end - 1] == U' ')
        --end;
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        width += atlas_->glyph(codepoints_[i]).advance;
        if (i > begin)
            width += atlas_->kerning(codepoints_[i - 1], codepoints_[i]);
    }
    return width;
}

// Greedy breaking, paragraph by paragraph
void TextLayout::breakLines(float limit, bool splitWords) {
    lines_.clear();
    const size_t count = codepoints_.size();
    size_t paragraph = 0;
    while (true) {
        size_t paragraphEnd = paragraph;
        while (paragraphEnd < count && codepoints_[paragraphEnd] != U'\n')
            ++paragraphEnd;
        size_t start = paragraph;
        // A do loop, so that an empty paragraph still yields a line: "a\n\nb" gives three lines
        // and empty text gives one.
        do {
            // The longest run from `start` that fits, and the last space within it
            size_t end = start;
            // paragraphEnd stands for "no space seen", as no index inside the run can equal it.
            size_t lastSpace = paragraphEnd;
            float width = 0.0f;
            for (size_t i = start; i < paragraphEnd; ++i) {
                const char32_t c = codepoints_[i];
                const float next = width + atlas_->glyph(c).advance +
                                   (i > start ? atlas_->kerning(codepoints_[i - 1], c) : 0.0f);
                // Spaces may pass the limit because measure drops trailing ones. The i > start
                // test lets each line take at least one code point, so even a limit of 0 makes
                // progress.
                if (style_.wrap && c != U' ' && next > limit && i > start)
                    break;
                width = next;
                if (c == U' ')
                    lastSpace = i;
                end = i + 1;
            }
            // Where this line ends and the next starts
            size_t next = end;
            if (end < paragraphEnd) {
                // If "go home" overflows at the "e", end is 6 and lastSpace 2: the line becomes
                // "go" and the next starts at 3. A space at the very start is no break point, as
                // it would leave an empty line.
                if (lastSpace < paragraphEnd && lastSpace > start) {
                    end = lastSpace;
                    next = lastSpace + 1;
                } else if (!splitWords) {
                    // The long word stays whole and sticks out past the limit, which makes fits
                    // fail and best fit try a smaller size. With splitWords the line simply ends
                    // at the last letter that fitted.
                    while (end < paragraphEnd && codepoints_[end] != U' ')
                        ++end;
                    next = end;
                }
            }
            lines_.push_back({start, end, measure(start, end)});
            start = next;
            // Wrapped lines do not begin with spaces, and spaces trailing a paragraph do not open
            // another line.
            while (start < paragraphEnd && codepoints_[start] == U' ')
                ++start;
        } while (start < paragraphEnd);
        if (paragraphEnd >= count)
            break;
        paragraph = paragraphEnd + 1;
    }
}

bool TextLayout::fits(float size, bool splitWords) {
    const float scale = size / atlas_->pixelSize();
    const float margin = style_.outline ? atlas_->outlineWidth() * scale : 0.0f;
    const Vec2 inner = box_ - 2.0f * margin;
    // The limit is converted to bake-size pixels: with a bake size of 64, size 32 and 300 pixels
    // of room, it is 600. Only the limit is raised to 0; the final test uses the raw `inner`, so a
    // box too small for its outline margins can still fail.
    breakLines(std::max(inner.x, 0.0f) / scale, splitWords);
    float widest = 0.0f;
    for (const Line& line : lines_)
        widest = std::max(widest, line.width * scale);
    const FontMetrics& metrics = atlas_->metrics();
    const float height = ((metrics.ascent + metrics.descent) +
                          static_cast<float>(lines_.size() - 1) * metrics.lineHeight() * style_.lineSpacing) *
                         scale;
    return widest <= inner.x + kFitSlack && height <= inner.y + kFitSlack;
}

void TextLayout::layout() {
    decodeUtf8(text_, codepoints_);
    const float largest = std::max(style_.size, 1.0f);
    // A minimum above the asked size is lowered to it, so the search range is never inverted.
    const float smallest = std::clamp(style_.minSize, 1.0f, largest);
    size_ = largest;
    overflowed_ = false;

    // Best fit: the largest size between the minimum and the asked size that fits
    const bool fitsAsAsked = fits(largest, false);
    if (!fitsAsAsked && style_.bestFit) {
        if (fits(smallest, false)) {
            // Throughout the search `low` is a size that fitted and `high` one that did not. From
            // 12 and 52 the first try is 32, which replaces `low` if it fits and `high` otherwise.
            float low = smallest, high = largest;
            for (int step = 0; step < kFitSteps; ++step) {
                const float middle = 0.5f * (low + high);
                (fits(middle, false) ? low : high) = middle;
            }
            size_ = low;
            // The last size tried may have been a failing one whose breaks are still in lines_, so
            // the lines are broken again for the size kept.
            fits(size_, false);
        } else {
            size_ = smallest;
            overflowed_ = !fits(size_, true);
        }
    } else {
        overflowed_ = !fitsAsAsked;
    }
    emitQuads();
}

void TextLayout::emitQuads() {
    quads_.clear();
    const float scale = size_ / atlas_->pixelSize();
    const FontMetrics& metrics = atlas_->metrics();
    const float margin = style_.outline ? atlas_->outlineWidth() * scale : 0.0f;
    const float lineStep = metrics.lineHeight() * style_.lineSpacing * scale;
    const float blockHeight =
        (metrics.ascent + metrics.descent) * scale + static_cast<float>(lines_.size() - 1) * lineStep;

    // Vertical placement of the block of lines
    float top = margin;
    // The outline margins above and below cancel out here. A block taller than the box gets a
    // negative top and sticks out equally at both ends.
    if (style_.verticalAlign == VerticalAlign::Middle)
        top = 0.5f * (box_.y - blockHeight);
    else if (style_.verticalAlign == VerticalAlign::Bottom)
        top = box_.y - margin - blockHeight;
    textMin_ = {box_.x, top};
    textMax_ = {0.0f, top + blockHeight};

    // The outline pass under the plain pass
    const int passes = style_.outline ? 2 : 1;
    // Each pass walks all lines with the same pen positions. Finishing every outline first keeps
    // one letter's outline from covering its neighbour.
    for (int pass = 0; pass < passes; ++pass) {
        const bool outlinePass = style_.outline && pass == 0;
        for (size_t l = 0; l < lines_.size(); ++l) {
            const Line& line = lines_[l];
            const float width = line.width * scale;
            float x = margin;
            if (style_.align == HorizontalAlign::Center)
                x = 0.5f * (box_.x - width);
            else if (style_.align == HorizontalAlign::Right)
                x = box_.x - margin - width;
            textMin_.x = std::min(textMin_.x, x);
            textMax_.x = std::max(textMax_.x, x + width);
            const float baseline = top + metrics.ascent * scale + static_cast<float>(l) * lineStep;
            for (size_t i = line.begin; i < line.end; ++i) {
                const char32_t c = codepoints_[i];
                if (i > line.begin)
                    x += atlas_->kerning(codepoints_[i - 1], c) * scale;
                const AtlasGlyph& glyph = atlas_->glyph(c);
                const GlyphQuadSource& source = outlinePass ? glyph.outline : glyph.plain;
                // A glyph with nothing to draw adds no quad but still advances the pen.
                if (!source.empty()) {
                    const Vec2 pen{x, baseline};
                    quads_.push_back({pen + source.min * scale, pen + source.max * scale, source.uvMin,
                                      source.uvMax, outlinePass ? style_.outlineColor : style_.color});
                }
                x += glyph.advance * scale;
            }
        }
    }
    if (lines_.empty() || textMax_.x < textMin_.x)
        textMin_.x = textMax_.x = 0.0f;
}

} // namespace sq
