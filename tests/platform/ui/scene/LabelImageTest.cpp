// Labels and images in scenes: text inside its rectangle, pictures as textures, colours.
#include "platform/render/TextureLibrary.h"
#include "platform/render/scene/Materials.h"
#include "platform/ui/PictureRasterizer.h"
#include "tests/platform/ui/scene/UiFixture.h"

#include <filesystem>

namespace sq {
namespace {

class LabelImageTest : public UiFixture {};

// The corners start inside out, so the first quad replaces both. With no quads the box stays at
// 1e9 and -1e9, which would pass each "inside the rectangle" check, so callers make sure there are
// quads first.
struct ScreenBox {
    Vec2 min{1e9f};
    Vec2 max{-1e9f};
};

// A quad is held as centre and size, so half the size on each side gives its corners: centre (540,
// 810) with size 400 x 140 spans 340 to 740 across and 740 to 880 the other way.
ScreenBox boundsOf(std::span<const InterfaceQuad> quads) {
    ScreenBox box;
    for (const InterfaceQuad& q : quads) {
        box.min = glm::min(box.min, q.center - 0.5f * q.size);
        box.max = glm::max(box.max, q.center + 0.5f * q.size);
    }
    return box;
}

TEST_F(LabelImageTest, LabelTextStaysInsideItsRectangle) {
    const SceneObject canvas = makeCanvas();
    // The position counts from the middle of the 1080 x 1920 screen: (540, 960) plus (0, 400) is
    // (540, 1360). Half of 600 x 150 on each side gives the limits 240 to 840 and 1285 to 1435
    // checked below. One label serves all the texts, so each setText has to replace the layout of
    // the text before.
    Label* label = element<Label>("Speech", canvas, {600, 150}, {0, 400});
    const struct {
        const char* text;
        bool shrinks;
    } cases[] = {
        {"HI!", false},
        {"PLEASE WASH MY FAVOURITE SHIRT", false},
        {"PLEASE WASH MY FAVOURITE SHIRT AND MY SOCKS TOO", true},
        {"SUPERCALIFRAGILISTICEXPIALIDOCIOUS", true},
        {"ONE\nTWO\nTHREE", true},
    };
    for (const auto& c : cases) {
        label->setText(c.text);
        frames();
        const std::vector<InterfaceQuad>& quads = draw();
        // Without this stop, a label that drew nothing would pass the four edge checks.
        ASSERT_FALSE(quads.empty()) << c.text;
        const ScreenBox box = boundsOf(quads);
        // The rectangle: centre (540, 1360), 600 x 150
        EXPECT_GE(box.min.x, 240.0f - 0.5f) << c.text;
        EXPECT_LE(box.max.x, 840.0f + 0.5f) << c.text;
        EXPECT_GE(box.min.y, 1285.0f - 0.5f) << c.text;
        EXPECT_LE(box.max.y, 1435.0f + 0.5f) << c.text;
        // The label is given no font size, so 52 is the size it has when nothing forces it down.
        // Comparing the two booleans also fails a text that shrinks without need. Three lines of
        // 52 already take 156, more than the height of 150, so the text with line breaks has to
        // shrink although its words are short.
        EXPECT_EQ(label->layout().size() < 52.0f, c.shrinks) << c.text;
        // The box surrounds glyph quads, whose margins differ from letter to letter, so the middle
        // may be up to 4 pixels off.
        EXPECT_NEAR(0.5f * (box.min.x + box.max.x), 540.0f, 4.0f) << "centred: " << c.text;
    }
}

TEST_F(LabelImageTest, SteadyFramesReuseTheLayoutAndTheFrame) {
    loadPopup();
    // The first frame and draw let the lists reach their full size; only after that can an
    // unchanged address mean that nothing was built again.
    frames();
    draw();
    const InterfaceQuad* first = frame_.interfaceQuads.data();
    const size_t count = frame_.interfaceQuads.size();
    const Label* title = at("/Hud/Title").getComponent<Label>();
    // The old addresses are only compared, never read through, so the test stays valid even if a
    // buffer has moved.
    const GlyphQuad* glyphs = title->layout().quads().data();
    frames();
    draw();
    EXPECT_EQ(frame_.interfaceQuads.data(), first);
    EXPECT_EQ(frame_.interfaceQuads.size(), count);
    EXPECT_EQ(title->layout().quads().data(), glyphs);
}

TEST_F(LabelImageTest, PicturesBecomeTexturesOnce) {
    // A reference, not a copy, so the checks below see the textures that loading the popup adds
    // later.
    const TextureLibrary& textures = engine_.facility<RenderSystem>()->assets().textures;
    loadPopup();
    frames(2);
    const std::vector<InterfaceQuad>& quads = draw();
    // The card fills the button's rectangle with the card picture, painted at its own size
    const auto card = std::find_if(quads.begin(), quads.end(), [](const InterfaceQuad& q) {
        // Quads are told apart by their size here, within 0.01 to allow for float rounding.
        return std::abs(q.size.x - 400.0f) < 0.01f && std::abs(q.size.y - 140.0f) < 0.01f;
    });
    ASSERT_NE(card, quads.end());
    EXPECT_NEAR(glm::length(card->center - Vec2(540, 810)), 0.0f, 1e-3f);
    ASSERT_TRUE(card->texture.valid());
    // The texture is 200 wide while the quad is 400 wide: the picture is stretched to the button
    // and not painted again at the button's size.
    EXPECT_EQ(textures.get(card->texture)->width, 200);
    // The panel takes the content's "panel" picture; glyphs share the atlas texture
    const auto panel = std::find_if(quads.begin(), quads.end(), [](const InterfaceQuad& q) {
        return std::abs(q.size.x - 700.0f) < 0.01f;
    });
    ASSERT_NE(panel, quads.end());
    EXPECT_TRUE(panel->texture.valid());
    EXPECT_NE(panel->texture, card->texture);
    EXPECT_TRUE(quads.back().texture.valid());
    // An exact count, so a second copy of a picture made for another user of it would fail here
    // even though the quads look right.
    EXPECT_EQ(textures.textureCount(), 3u) << "card, panel and the font atlas, each once";

    // What the render system built for the frame is the same list
    const RenderFrame& built = engine_.facility<RenderSystem>()->frame();
    // Equal sizes must be certain before the two last quads are compared.
    ASSERT_EQ(built.interfaceQuads.size(), quads.size());
    EXPECT_EQ(built.interfaceQuads.back().center, quads.back().center);
}

// On a smaller screen the interface's pictures are painted at the size it shows them, a model's at
// their own with mipmaps. Headless, a picture is painted when its pixels are asked for, the same
// pixels as painting it at once, and kept in the bake folder for the next run
TEST_F(LabelImageTest, PicturesArePaintedAtTheSizeShownAndKept) {
    const std::string baked = testing::TempDir() + "label_image_baked";
    // The temporary folder outlives a run, and pictures kept by an earlier one would spoil the
    // count of zero below.
    std::filesystem::remove_all(baked);
    ui_->setBakeFolder(baked);
    // Half the 1080 x 1920 reference, so interface pictures are painted at a scale of 0.5. The
    // folder and the screen size are both set before the popup is loaded, because loading it is
    // what asks for the pictures.
    engine_.input().setScreenSize({540.0f, 960.0f});
    TextureLibrary& textures = engine_.facility<RenderSystem>()->assets().textures;
    loadPopup();
    frames(2);
    const UiPicture* card = ui_->picture(PictureRef{"card"});
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->size, Vec2(200.0f, 70.0f)) << "the layout keeps the reference size";
    // 200 at scale 0.5 is 100 pixels; only the texture shrinks, not the size used for layout.
    EXPECT_EQ(textures.get(card->texture)->width, 100);
    EXPECT_FALSE(textures.get(card->texture)->mipmaps);
    // The same picture may reach the model through its material. Which side asked first decides
    // whether the two share one texture, so the checks below allow both outcomes.
    const TextureHandle paint =
        engine_.facility<Materials>()->get("CardPaint")->texture(Material::kMainTexture);
    EXPECT_TRUE(textures.get(paint)->mipmaps || paint == card->texture)
        << "a model's picture has mipmaps unless the interface made it first";
    const auto keptPictures = [&] {
        int kept = 0;
        // Counts the names that begin with "picture-", each true comparison adding 1. This form of
        // directory_iterator throws when the folder is absent, so the folder has to exist even
        // before the first picture is painted.
        for (const auto& entry : std::filesystem::directory_iterator(baked))
            kept += entry.path().filename().string().rfind("picture-", 0) == 0;
        return kept;
    };
    EXPECT_EQ(keptPictures(), 0) << "nothing is painted before its pixels are wanted";

    // Asking for the pixels is what paints the picture and writes it to the bake folder.
    const RgbaImage& cardPixels = textures.pixels(card->texture);
    Bitmap painted;
    // Paints the same file directly at scale 0.5, so the pixels painted late can be compared byte
    // for byte.
    ASSERT_TRUE(loadPicture(engine_.content().folder() + "/pictures/card.json", nullptr, 0.5f, painted).ok());
    EXPECT_EQ(cardPixels.width, 100);
    EXPECT_EQ(cardPixels.pixels, painted.rgba);
    const TextureLibrary::Entry& model = *textures.get(paint);
    // Four bytes a pixel, and the full size of the texture as registered, whichever of the two it
    // is.
    EXPECT_EQ(textures.pixels(paint).pixels.size(), static_cast<size_t>(model.width * model.height * 4));
    // A shared texture is painted and kept once although its pixels were asked for twice; separate
    // ones leave two files.
    EXPECT_EQ(keptPictures(), paint == card->texture ? 1 : 2) << "each picture asked for, once";
    // The result is dropped: the call is made for the one more file it leaves behind.
    textures.pixels(ui_->picture(PictureRef{"panel"})->texture);
    EXPECT_EQ(keptPictures(), paint == card->texture ? 2 : 3);
}

// A material that shows a content picture gets it painted by the interface, the same texture its
// images use
TEST_F(LabelImageTest, MaterialsShowContentPictures) {
    // No popup is loaded in this test, so the material is the first to ask for the picture.
    const TextureLibrary& textures = engine_.facility<RenderSystem>()->assets().textures;
    Material* paint = engine_.facility<Materials>()->get("CardPaint");
    ASSERT_NE(paint, nullptr);
    const TextureHandle texture = paint->texture(Material::kMainTexture);
    ASSERT_TRUE(texture.valid());
    EXPECT_EQ(textures.get(texture)->width, 200);
    // Asked for second, the interface has to hand back the texture that exists, not paint another.
    EXPECT_EQ(ui_->picture(PictureRef{"card"})->texture, texture);
}

TEST_F(LabelImageTest, ImageColourAndBrokenPictures) {
    const SceneObject canvas = makeCanvas();
    Image* image = element<Image>("Picture", canvas, {64, 64});
    image->setColor({1, 0, 0, 0.5f});
    image->setPicture(PictureRef{"labelled"});
    frames();
    EXPECT_EQ(draw().front().color, (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(draw().front().texture.valid()) << "a picture with text paints with the font";

    // No frame runs between this change and the next draw, so drawing alone has to pick up the new
    // picture.
    image->setPicture(PictureRef{"broken"});
    ASSERT_EQ(draw().size(), 1u) << "a broken picture is logged and shows a flat colour";
    EXPECT_FALSE(draw().front().texture.valid());
}

TEST_F(LabelImageTest, ElementsWithoutARectangleTakeTheirNaturalSize) {
    const SceneObject canvas = makeCanvas();
    // Built by hand because element() would add a UIRect, and the case here is an image without
    // one.
    const SceneObject object = scene().createObject("Card", canvas);
    auto* image = scene().addComponent<Image>(object, cls("Image"));
    image->setPicture(PictureRef{"card"});
    frames();
    ASSERT_EQ(draw().size(), 1u);
    // The card's own size at full scale, 200 x 70.
    EXPECT_EQ(draw().front().size, Vec2(200, 70));
}

} // namespace
} // namespace sq
