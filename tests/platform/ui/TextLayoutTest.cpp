// Laying text out in boxes: measuring, alignment, wrapping, best fit, outlines and caching.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace sq {
namespace {

const std::string kFontPath = std::string(SQUEAKY_SOURCE_DIR) + "/content/fonts/DejaVuSans-Bold.ttf.gz";

// The bounds start inside out, min at 1e9 and max at -1e9, so the first quad folded in replaces
// both ends. With no quads they stay inverted.
struct Bounds {
    Vec2 min{1e9f};
    Vec2 max{-1e9f};
};

Bounds inkBounds(std::span<const GlyphQuad> quads) {
    Bounds bounds;
    for (const GlyphQuad& quad : quads) {
        bounds.min = glm::min(bounds.min, quad.min);
        bounds.max = glm::max(bounds.max, quad.max);
    }
    return bounds;
}

class TextLayoutTest : public testing::Test {
protected:
    // One atlas, built at 64 px with room for a 4 px outline, serves the whole suite. The font can
    // be a local because the tests use only the atlas after the build. Line height arithmetic
    // further down divides by this same 64.
    static void SetUpTestSuite() {
        Font font;
        ASSERT_TRUE(font.load(kFontPath).ok());
        ASSERT_TRUE(atlas_.build(font, {.pixelSize = 64.0f, .outlineWidth = 4.0f}).ok());
    }
    // With wrapping and best fit off, the size asked for is the size used and only newlines break
    // lines. Tests of shrinking start from TextStyle{} instead.
    static TextStyle plain(float size = 52.0f) {
        TextStyle style;
        style.size = size;
        style.wrap = false;
        style.bestFit = false;
        return style;
    }
    static FontAtlas atlas_;
};
FontAtlas TextLayoutTest::atlas_;

TEST_F(TextLayoutTest, WidthGrowsWithTheText) {
    // The strings go from narrow to wide and each must be strictly wider than the one before.
    // Starting from zero also makes the single "I" prove that it has a width. The 52 passed to
    // measure() has to match the default size of plain().
    float previous = 0.0f;
    for (const char* text : {"I", "II", "LEVEL", "LEVEL 1", "LEVEL 10"}) {
        TextLayout layout;
        layout.update(atlas_, text, {2000.0f, 200.0f}, plain());
        const float width = layout.textMax().x - layout.textMin().x;
        EXPECT_GT(width, previous) << text;
        EXPECT_NEAR(atlas_.measure(text, 52.0f).x, width, 0.01f) << "measuring agrees with laying out";
        previous = width;
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInTheBox) {
    const Vec2 box{600.0f, 300.0f};
    const struct {
        HorizontalAlign align;
        VerticalAlign verticalAlign;
    } cases[] = {{HorizontalAlign::Left, VerticalAlign::Top},
                 {HorizontalAlign::Center, VerticalAlign::Middle},
                 {HorizontalAlign::Right, VerticalAlign::Bottom}};
    // Three cases visit each horizontal and each vertical alignment once. In the 600 px wide box
    // the text's left edge should be at 0, its middle at 300 or its right edge at 600. The laid
    // out extent is held to 0.01 px, while the ink gets looser limits because glyph shapes do not
    // fill their advances exactly.
    for (const auto& c : cases) {
        TextStyle style = plain();
        style.align = c.align;
        style.verticalAlign = c.verticalAlign;
        TextLayout layout;
        layout.update(atlas_, "LEVEL 7", box, style);
        const Bounds ink = inkBounds(layout.quads());
        switch (c.align) {
        case HorizontalAlign::Left:
            EXPECT_NEAR(layout.textMin().x, 0.0f, 0.01f);
            EXPECT_GE(ink.min.x, 0.0f);
            EXPECT_LT(ink.min.x, 8.0f);
            break;
        case HorizontalAlign::Center:
            EXPECT_NEAR(0.5f * (layout.textMin().x + layout.textMax().x), 0.5f * box.x, 0.01f);
            EXPECT_NEAR(0.5f * (ink.min.x + ink.max.x), 0.5f * box.x, 3.0f) << "the ink is centred too";
            break;
        case HorizontalAlign::Right:
            EXPECT_NEAR(layout.textMax().x, box.x, 0.01f);
            EXPECT_LE(ink.max.x, box.x);
            break;
        }
        switch (c.verticalAlign) {
        case VerticalAlign::Top:
            EXPECT_NEAR(layout.textMin().y, 0.0f, 0.01f);
            break;
        case VerticalAlign::Middle:
            EXPECT_NEAR(0.5f * (layout.textMin().y + layout.textMax().y), 0.5f * box.y, 0.01f);
            break;
        case VerticalAlign::Bottom:
            EXPECT_NEAR(layout.textMax().y, box.y, 0.01f);
            break;
        }
    }
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpaces) {
    TextLayout word;
    // The widest word is measured first and the box made 10 px wider, so each word fits alone but
    // no two fit side by side, which gives three lines whatever the font's exact widths.
    word.update(atlas_, "SOCKS", {2000.0f, 200.0f}, plain());
    const float wordWidth = word.textMax().x - word.textMin().x;

    TextStyle style = plain();
    style.wrap = true;
    TextLayout layout;
    layout.update(atlas_, "WASH THE SOCKS", {wordWidth + 10.0f, 1000.0f}, style);
    ASSERT_EQ(layout.lineCount(), 3);
    // Capitals share their top on a line: count the letters per line
    std::map<int, int> lettersPerLine;
    // Rounding the tops to tens of pixels gives the letters of a line one key despite small
    // differences: tops of 13.2 and 14.1 both become 1. The map sorts by key and y grows
    // downwards, so the counts come out from the top line to the bottom one. Spaces add nothing to
    // them.
    for (const GlyphQuad& quad : layout.quads())
        ++lettersPerLine[static_cast<int>(std::lround(quad.min.y / 10.0f))];
    std::vector<int> counts;
    for (const auto& [top, count] : lettersPerLine)
        counts.push_back(count);
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 5}));
    EXPECT_LE(inkBounds(layout.quads()).max.x, wordWidth + 10.0f);
}

TEST_F(TextLayoutTest, NewlinesBreakEvenWithoutWrappingAndLineSpacingSpreadsThem) {
    TextLayout single;
    // Three newlines make four lines, the empty one included.
    single.update(atlas_, "A\nB\n\nC", {2000.0f, 2000.0f}, plain());
    EXPECT_EQ(single.lineCount(), 4);
    EXPECT_NEAR(atlas_.measure("A\nB\n\nC", 52.0f).y, single.textMax().y - single.textMin().y, 0.01f);

    TextStyle spaced = plain();
    spaced.lineSpacing = 1.5f;
    TextLayout wide;
    wide.update(atlas_, "A\nB\n\nC", {2000.0f, 2000.0f}, spaced);
    // The atlas metrics are in pixels at the build size, so they are scaled from 64 to 52. Four
    // lines have three gaps, and a spacing of 1.5 adds half a line height to each: a scaled height
    // of 60 would give 3 * 0.5 * 60 = 90 px more.
    const float lineHeight = atlas_.metrics().lineHeight() * 52.0f / 64.0f;
    EXPECT_NEAR((wide.textMax().y - wide.textMin().y) - (single.textMax().y - single.textMin().y),
                3.0f * 0.5f * lineHeight, 0.01f);
}

TEST_F(TextLayoutTest, BestFitKeepsTheTextInsideItsBox) {
    const struct {
        const char* text;
        Vec2 box;
        bool outline;
    } cases[] = {
        {"PLEASE WASH MY FAVOURITE SHIRT", {700.0f, 150.0f}, false},
        {"PLEASE WASH MY FAVOURITE SHIRT", {700.0f, 150.0f}, true},
        {"SUPERCALIFRAGILISTIC", {300.0f, 200.0f}, false},
        {"AWESOME!", {400.0f, 80.0f}, true},
        {"ONE\nTWO\nTHREE\nFOUR", {500.0f, 120.0f}, false},
    };
    for (const auto& c : cases) {
        TextStyle style;
        // 120 px is too large for every box here, so each case has to shrink, which the check on
        // size() confirms. In the outlined cases the ink includes the outline quads, so the
        // outline must fit as well as the letters.
        style.size = 120.0f;
        style.outline = c.outline;
        TextLayout layout;
        layout.update(atlas_, c.text, c.box, style);
        const Bounds ink = inkBounds(layout.quads());
        EXPECT_FALSE(layout.overflowed()) << c.text;
        EXPECT_LT(layout.size(), 120.0f) << c.text;
        EXPECT_GE(ink.min.x, -0.5f) << c.text;
        EXPECT_GE(ink.min.y, -0.5f) << c.text;
        EXPECT_LE(ink.max.x, c.box.x + 0.5f) << c.text;
        EXPECT_LE(ink.max.y, c.box.y + 0.5f) << c.text;
        EXPECT_GE(layout.textMin().y, -0.01f) << c.text;
        EXPECT_LE(layout.textMax().y, c.box.y + 0.01f) << c.text;
    }
    TextLayout word;
    TextStyle style;
    word.update(atlas_, "SUPERCALIFRAGILISTIC", {300.0f, 200.0f}, style);
    EXPECT_EQ(word.lineCount(), 1) << "a long word shrinks rather than breaks";
}

TEST_F(TextLayoutTest, BestFitLeavesTextThatFitsAlone) {
    TextLayout layout;
    TextStyle style;
    style.size = 64.0f;
    layout.update(atlas_, "OK", {1000.0f, 500.0f}, style);
    // The comparison is exact on purpose: text that fits keeps the requested size itself, not a
    // value close to it found by searching.
    EXPECT_EQ(layout.size(), 64.0f);
    EXPECT_FALSE(layout.overflowed());
}

TEST_F(TextLayoutTest, TextThatCannotFitIsReported) {
    TextLayout layout;
    TextStyle style;
    layout.update(atlas_, "FAR TOO MUCH TEXT FOR THIS", {10.0f, 5.0f}, style);
    EXPECT_TRUE(layout.overflowed());
    // Shrinking stops at minSize, even though the text still does not fit there.
    EXPECT_EQ(layout.size(), style.minSize);

    TextLayout fixed;
    fixed.update(atlas_, "WIDE TEXT", {50.0f, 100.0f}, plain());
    EXPECT_TRUE(fixed.overflowed()) << "without best fit, overflow is only reported";
}

TEST_F(TextLayoutTest, OutlineQuadsComeFirstAndSurroundTheLetters) {
    TextStyle style = plain();
    style.outline = true;
    style.color = {1.0f, 1.0f, 1.0f, 1.0f};
    style.outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
    TextLayout layout;
    layout.update(atlas_, "GO", {600.0f, 200.0f}, style);
    // Two letters give two outlines followed by two letters, so the outline at i belongs to the
    // letter at i + 2.
    ASSERT_EQ(layout.quads().size(), 4u);
    for (size_t i = 0; i < 2; ++i) {
        const GlyphQuad& outline = layout.quads()[i];
        const GlyphQuad& letter = layout.quads()[i + 2];
        EXPECT_EQ(outline.color, style.outlineColor);
        EXPECT_EQ(letter.color, style.color);
        EXPECT_LT(outline.min.x, letter.min.x);
        EXPECT_LT(outline.min.y, letter.min.y);
        EXPECT_GT(outline.max.x, letter.max.x);
        EXPECT_GT(outline.max.y, letter.max.y);
    }
}

TEST_F(TextLayoutTest, UnchangedTextIsNotLaidOutAgain) {
    TextLayout layout;
    const TextStyle style;
    // update() returns true when it laid the text out and false when text, box and style match the
    // previous call. The saved data pointer shows whether the quad storage was kept.
    EXPECT_TRUE(layout.update(atlas_, "LEVEL 3", {600.0f, 100.0f}, style));
    const GlyphQuad* quads = layout.quads().data();
    EXPECT_FALSE(layout.update(atlas_, "LEVEL 3", {600.0f, 100.0f}, style));
    EXPECT_EQ(layout.quads().data(), quads);
    EXPECT_TRUE(layout.update(atlas_, "LEVEL 4", {600.0f, 100.0f}, style));
    EXPECT_EQ(layout.quads().data(), quads) << "same length text reuses the buffer";
    // The text is the same as before, so the narrower box alone must cause the new layout.
    EXPECT_TRUE(layout.update(atlas_, "LEVEL 4", {500.0f, 100.0f}, style));
}

TEST_F(TextLayoutTest, EmptyAndMalformedTextAreHarmless) {
    TextLayout layout;
    layout.update(atlas_, "", {600.0f, 100.0f}, TextStyle{});
    EXPECT_TRUE(layout.quads().empty());
    // 0xFF never occurs in UTF-8 and 0xC3 is a lead byte cut off by the end of the string, so two
    // replacements follow the A.
    layout.update(atlas_, "A\xFF\xC3", {600.0f, 100.0f}, TextStyle{});
    EXPECT_EQ(layout.quads().size(), 3u) << "each bad byte shows as '?'";
    // A negative width and an enormous height must still end in a finished layout with quads.
    layout.update(atlas_, "A B", {-5.0f, 1e30f}, TextStyle{});
    EXPECT_FALSE(layout.quads().empty());
}

} // namespace
} // namespace sq
