// Loading the font and baking its atlas.
#include "platform/ui/FontAtlas.h"
#include "platform/ui/PictureRasterizer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace sq {
namespace {

// Follows a font from its file through Font::load into FontAtlas::build, then through save and
// restore, and finally into a painted picture. The loading tests each use a Font of their own,
// since most of them expect a refusal. The atlas tests share one Font that the fixture loads
// before the first of them runs, and each builds its own atlas from it with the settings it needs.
const std::string kFontPath = std::string(SQUEAKY_SOURCE_DIR) + "/content/fonts/DejaVuSans-Bold.ttf.gz";

TEST(Font, MissingFileNamesItAndWhereTheFontShips) {
    Font font;
    const Status status = font.load("/nonexistent/DejaVuSans-Bold.ttf");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos) << status.error;
    EXPECT_NE(status.error.find("content/fonts"), std::string::npos) << status.error;
    EXPECT_FALSE(font.loaded());
}

TEST(Font, FileThatIsNotAFontIsRefused) {
    const std::string path = testing::TempDir() + "not_a_font.ttf";
    std::ofstream(path) << "this is a text file, not a font";
    Font font;
    const Status status = font.load(path);
    EXPECT_NE(status.error.find("is not a TrueType font"), std::string::npos) << status.error;
    EXPECT_FALSE(font.loaded());
}

TEST(Font, CompressedFontsInflateAndBrokenOnesAreRefused) {
    Font shipped;
    ASSERT_TRUE(shipped.load(kFontPath).ok()) << "the game's font ships gzip-compressed";
    // Index 0 is the missing glyph in a TrueType font, so a larger one shows that the inflated
    // data has a usable character map.
    EXPECT_GT(shipped.glyphIndex(U'A'), 0);

    std::ifstream file(kFontPath, std::ios::binary);
    // The packed bytes are held in memory so that each case below can spoil a copy and leave the
    // shipped file alone.
    const std::string packed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A gzip file opens with a header of at least 10 bytes and ends with the unpacked size in 4
    // bytes, lowest first. Setting the last byte to 0x7f therefore claims about 2 GB, while the
    // first 10 bytes alone hold no compressed data.
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"cut short", packed.substr(0, packed.size() / 2), "not a whole gzip file"},
        {"trailer size wrong", packed.substr(0, packed.size() - 1) + "\x7f", "not a whole gzip file"},
        {"plain text named .gz", "this is not compressed", "not a whole gzip file"},
        {"header only", packed.substr(0, 10), "not a whole gzip file"},
    };
    for (const Case& c : cases) {
        const std::string path = testing::TempDir() + "broken_font.ttf.gz";
        // The cases share one path, so trunc is needed to drop the bytes of the case before.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        Font font;
        const Status status = font.load(path);
        EXPECT_NE(status.error.find(c.error), std::string::npos) << c.name << ": " << status.error;
        EXPECT_FALSE(font.loaded()) << c.name;
    }
}

class FontAtlasTest : public testing::Test {
protected:
    // GoogleTest calls this once for the whole suite, so the font is inflated and parsed a single
    // time.
    static void SetUpTestSuite() {
        const Status status = font_.load(kFontPath);
        ASSERT_TRUE(status.ok()) << status.error;
    }
    static Font font_;
};
// The static member needs this definition outside the class; it stays an unloaded Font until
// SetUpTestSuite fills it.
Font FontAtlasTest::font_;

TEST_F(FontAtlasTest, GlyphsHaveInkWhereTheirUvsPoint) {
    FontAtlas atlas;
    ASSERT_TRUE(atlas.build(font_, {.pixelSize = 32.0f}).ok());
    const Bitmap& image = atlas.image();
    ASSERT_FALSE(image.empty());
    // Besides plain letters this takes an accented letter, a currency sign and a check mark, which
    // default settings must also bake.
    for (const char32_t c : {U'A', U'g', U'é', U'€', U'✓'}) {
        ASSERT_TRUE(atlas.contains(c));
        const GlyphQuadSource& quad = atlas.glyph(c).plain;
        ASSERT_FALSE(quad.empty());
        EXPECT_GE(quad.uvMin.x, 0.0f);
        EXPECT_LE(quad.uvMax.y, 1.0f);
        // Some texel inside the glyph's rectangle is fully covered
        int inked = 0;
        // The uvs are fractions of the image, so multiplying by its size gives texels: 0.25 in an
        // image 512 wide is column 128.
        for (int y = static_cast<int>(quad.uvMin.y * image.height);
             y < static_cast<int>(quad.uvMax.y * image.height); ++y)
            for (int x = static_cast<int>(quad.uvMin.x * image.width);
                 x < static_cast<int>(quad.uvMax.x * image.width); ++x)
                inked += image.pixel(x, y)[3] == 255;
        EXPECT_GT(inked, 5) << "code point " << static_cast<uint32_t>(c);
        EXPECT_GT(atlas.glyph(c).advance, 0.0f);
    }
    // A space has nothing to draw but must still move the pen, so its quad is empty and its
    // advance is not.
    EXPECT_TRUE(atlas.glyph(U' ').plain.empty());
    EXPECT_GT(atlas.glyph(U' ').advance, 0.0f);
    EXPECT_EQ(atlas.glyph(U'\U0001F600').codepoint, U'?') << "code points it lacks show as '?'";
    EXPECT_TRUE(atlas.glyph(U'A').outline.empty()) << "no outline was asked for";
}

TEST_F(FontAtlasTest, OutlineGlyphsAreGrownByTheOutlineWidth) {
    FontAtlas atlas;
    ASSERT_TRUE(atlas.build(font_, {.pixelSize = 32.0f, .outlineWidth = 3.0f}).ok());
    const AtlasGlyph& glyph = atlas.glyph(U'O');
    ASSERT_FALSE(glyph.outline.empty());
    EXPECT_NEAR(glyph.plain.min.x - glyph.outline.min.x, 4.0f, 0.01f); // the width, rounded up, and a texel
    EXPECT_NEAR(glyph.outline.max.y - glyph.plain.max.y, 4.0f, 0.01f);
    // The texture rectangle has to widen along with the quad, or the plain glyph would merely be
    // stretched over the larger area.
    EXPECT_GT(glyph.outline.uvMax.x - glyph.outline.uvMin.x, glyph.plain.uvMax.x - glyph.plain.uvMin.x);
}

TEST_F(FontAtlasTest, KerningPullsPairsTogether) {
    FontAtlas atlas;
    ASSERT_TRUE(atlas.build(font_, {.pixelSize = 32.0f}).ok());
    // Kerning is an offset added between two glyphs: negative draws A and V closer, and a pair
    // without an entry gives exactly zero.
    EXPECT_LT(atlas.kerning(U'A', U'V'), 0.0f);
    EXPECT_EQ(atlas.kerning(U'H', U'H'), 0.0f);
}

TEST_F(FontAtlasTest, ASavedAtlasRestoresToTheSameGlyphsKerningAndTexels) {
    FontAtlas baked;
    ASSERT_TRUE(baked.build(font_, {.pixelSize = 24.0f, .outlineWidth = 2.0f, .width = 512}).ok());
    const std::vector<uint8_t> bytes = baked.save();
    // This atlas is never given a font, so whatever it answers below must have come from the saved
    // bytes.
    FontAtlas restored;
    ASSERT_TRUE(restored.restore(bytes).ok());
    EXPECT_EQ(restored.image().rgba, baked.image().rgba);
    EXPECT_EQ(restored.pixelSize(), 24.0f);
    EXPECT_EQ(restored.outlineWidth(), 2.0f);
    EXPECT_EQ(restored.metrics().ascent, baked.metrics().ascent);
    EXPECT_EQ(restored.kerning(U'A', U'V'), baked.kerning(U'A', U'V'));
    // Measuring two lines at 56, a size other than the baked 24, brings line spacing and scaling
    // into the comparison as well as the advances.
    EXPECT_EQ(restored.measure("Wash it!\nNow", 56.0f), baked.measure("Wash it!\nNow", 56.0f));
    EXPECT_EQ(restored.glyph(U'\U0001F600').codepoint, U'?');
    EXPECT_EQ(restored.glyph(U'g').outline.uvMax, baked.glyph(U'g').outline.uvMax);
}

TEST_F(FontAtlasTest, DamagedSavedBytesAreRefusedAndLeaveTheAtlasAsItWas) {
    FontAtlas baked;
    ASSERT_TRUE(baked.build(font_, {.pixelSize = 16.0f, .width = 256}).ok());
    const std::vector<uint8_t> bytes = baked.save();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in the glyphs", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 200)},
        {"one texel short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
        {"another layout",
         [&] {
             std::vector<uint8_t> other = bytes;
             // Flipping all bits of the first byte guarantees a value other than the saved one.
             other[0] ^= 0xFF;
             return other;
         }()},
    };
    for (const Case& c : cases) {
        FontAtlas atlas;
        // Built at 20 while the saved bytes hold 16, so finding 20 after the refusal shows that
        // the restore did not replace the size.
        ASSERT_TRUE(atlas.build(font_, {.pixelSize = 20.0f, .width = 256}).ok());
        const Status status = atlas.restore(c.bytes);
        EXPECT_NE(status.error.find("damaged"), std::string::npos) << c.name;
        EXPECT_EQ(atlas.pixelSize(), 20.0f) << c.name;
    }
}

TEST_F(FontAtlasTest, BadSettingsAreRefused) {
    FontAtlas atlas;
    EXPECT_NE(atlas.build(font_, {.pixelSize = 0.0f}).error.find("pixel size"), std::string::npos);
    EXPECT_NE(atlas.build(font_, {.pixelSize = 32.0f, .outlineWidth = 20.0f}).error.find("outline width"),
              std::string::npos);
    EXPECT_NE(atlas.build(Font{}, {}).error.find("not loaded"), std::string::npos);
}

TEST_F(FontAtlasTest, TextInPicturesIsPaintedAboutItsAnchor) {
    const auto json = nlohmann::json::parse(
        R"({"width": 200, "height": 60, "shapes": [{"type": "text", "x": 100, "y": 30, "text": "HELLO", "size": 40}]})");
    PictureDesc picture;
    ASSERT_TRUE(parsePicture(json, picture).ok());
    const Bitmap image = rasterizePicture(picture, &font_);
    // These start crossed, so a picture without ink leaves right at -1, below left, and the
    // assertion after the loop stops the test.
    int left = image.width, right = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Only texels more than half covered count, which keeps faint edge pixels from
            // shifting the measured ends.
            if (image.pixel(x, y)[3] > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GT(right, left) << "the text left ink";
    // The middle of the inked span is compared with the anchor: ink from 41 to 161 would give 101,
    // within the 3 pixels allowed.
    EXPECT_NEAR(0.5f * static_cast<float>(left + right), 100.0f, 3.0f) << "centred on x";
}

} // namespace
} // namespace sq
