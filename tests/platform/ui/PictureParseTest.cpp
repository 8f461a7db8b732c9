// Reading pictures: the defaults a shape gets, and one message naming the key for each mistake.
#include "platform/ui/Palette.h"
#include "platform/ui/PictureDesc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sq {
namespace {

using nlohmann::json;

// Hands JSON documents to parsePicture and checks both outcomes: a PictureDesc with omitted keys
// filled in, or a Status whose error starts with the path of the offending key. Colour strings are
// also tried directly through parseColor, and the last test goes through loadPictureFile, which
// adds the file's path to the message. Nothing is painted here.
TEST(PictureParse, ReadsShapesWithTheirDefaults) {
    const json document = json::parse(R"({"width": 100, "height": 50, "shapes": [
        {"type": "rect", "x": 10, "y": 20, "width": 30, "height": 10},
        {"type": "circle", "cx": 5, "cy": 6, "radius": 4, "fill": "coral", "stroke": "#11223380", "rotation": 15},
        {"type": "line", "x1": 0, "y1": 0, "x2": 10, "y2": 20},
        {"type": "text", "x": 50, "y": 25, "text": "HI", "align": "left"}]})");
    PictureDesc picture;
    const Status status = parsePicture(document, picture);
    ASSERT_TRUE(status.ok()) << status.error;
    // Asserted before the shapes are indexed below, since a shorter list would be read past its
    // end.
    ASSERT_EQ(picture.shapes.size(), 4u);
    EXPECT_EQ(picture.width, 100);
    EXPECT_EQ(picture.height, 50);
    EXPECT_TRUE(picture.hasText());

    const Shape& rect = picture.shapes[0];
    // Without a fill key a rectangle is opaque white, and without a stroke key its stroke has
    // alpha 0 and so is invisible.
    EXPECT_EQ(rect.fill, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(rect.stroke.a, 0.0f);
    // No pivot was given, so it is worked out from the box: 10 + 30 / 2 = 25 and 20 + 10 / 2 = 25.
    EXPECT_EQ(rect.pivot, (Vec2{25.0f, 25.0f})) << "rotations turn about the centre";

    const Shape& circle = picture.shapes[1];
    EXPECT_FLOAT_EQ(circle.fill.r, 1.0f);
    // The fill was given by name, so this also checks the palette entry: 0x7A is 122, and 122 /
    // 255 is about 0.478.
    EXPECT_FLOAT_EQ(circle.fill.g, 0x7A / 255.0f);
    // The fourth pair of hex digits is alpha: 0x80 is 128, about 0.502.
    EXPECT_FLOAT_EQ(circle.stroke.a, 0x80 / 255.0f);
    // The circle named a stroke colour but no width and gets 2; the line further down gets 4, so
    // the default depends on the type of shape.
    EXPECT_FLOAT_EQ(circle.strokeWidth, 2.0f);
    EXPECT_FLOAT_EQ(circle.rotation, 15.0f);

    const Shape& line = picture.shapes[2];
    // A line has no area, so its fill stays transparent instead of taking the white that a
    // rectangle gets.
    EXPECT_EQ(line.fill.a, 0.0f);
    EXPECT_FLOAT_EQ(line.stroke.r, 0x2E / 255.0f) << "lines default to ink";
    EXPECT_FLOAT_EQ(line.strokeWidth, 4.0f);
    EXPECT_TRUE(line.roundCaps);

    const Shape& text = picture.shapes[3];
    EXPECT_EQ(text.text, "HI");
    EXPECT_FLOAT_EQ(text.textSize, 52.0f);
    // This was given in the document, while the size and the vertical alignment around it are
    // defaults.
    EXPECT_EQ(text.align, HorizontalAlign::Left);
    EXPECT_EQ(text.verticalAlign, VerticalAlign::Middle);
}

TEST(PictureParse, ColoursByNameAndHex) {
    // Hex colours take 6 digits, or 8 with alpha, so five are refused, as are digits beyond F.
    // Names are case-sensitive: "Coral" fails although "coral" is accepted in the test above.
    // "none" is a valid colour with alpha 0, which is different from a refusal.
    const struct {
        const char* text;
        bool valid;
        Color expected;
    } cases[] = {
        {"#4CC36B", true, {0x4C / 255.0f, 0xC3 / 255.0f, 0x6B / 255.0f, 1.0f}},
        {"#ffffff80", true, {1.0f, 1.0f, 1.0f, 0x80 / 255.0f}},
        {"success", true, {0x4C / 255.0f, 0xC3 / 255.0f, 0x6B / 255.0f, 1.0f}},
        {"accentBlue", true, {0x4F / 255.0f, 0xA3 / 255.0f, 0xE0 / 255.0f, 1.0f}},
        {"none", true, {0.0f, 0.0f, 0.0f, 0.0f}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"Coral", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        Color color;
        ASSERT_EQ(parseColor(c.text, color), c.valid) << c.text;
        // For refused text only the return value is checked; what the colour holds afterwards is
        // left open.
        if (c.valid) {
            EXPECT_EQ(color, c.expected) << c.text;
        }
    }
}

TEST(PictureParse, MistakesGiveOneMessageNamingTheKey) {
    // A valid shape, repeated three times ahead of a faulty one, so that the message has to name
    // index 3, counted from 0.
    const char* const circle = R"({"type": "circle", "cx": 1, "cy": 2, "radius": 3})";
    // Each row pairs a document with the start of its message. Missing, fractional and
    // out-of-range sizes share one wording: no width, 10.5, 0 and 99999 all ask for a whole
    // number. A new row should hold a single mistake, because only one message comes back and two
    // would make the row depend on the order of the checks.
    const struct {
        std::string document;
        const char* message;
    } cases[] = {
        {"[]", "expected an object"},
        {R"({"height": 10, "shapes": []})", "width: expected a whole number"},
        {R"({"width": 10.5, "height": 10, "shapes": []})", "width: expected a whole number"},
        {R"({"width": 10, "height": 0, "shapes": []})", "height: expected a whole number"},
        {R"({"width": 10, "height": 99999, "shapes": []})", "height: expected a whole number"},
        {R"({"width": 10, "height": 10})", "shapes: expected an array"},
        {R"({"width": 10, "height": 10, "shapes": [], "colour": 1})", "colour: unknown key"},
        {R"({"width": 10, "height": 10, "shapes": [7]})", "shapes[0]: expected an object"},
        {R"({"width": 10, "height": 10, "shapes": [{"cx": 1}]})", "shapes[0].type: missing"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "star"}]})",
         "shapes[0].type: unknown shape \"star\""},
        {std::string(R"({"width": 10, "height": 10, "shapes": [)") + circle + "," + circle + "," + circle +
             R"(, {"type": "circle", "cx": 1, "cy": 2, "radius": "big"}]})",
         "shapes[3].radius: expected a number"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "circle", "cx": 1, "cy": 2}]})",
         "shapes[0].radius: missing; a circle needs cx, cy, radius"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "circle", "cx": 1, "cy": 2, "radius": -1}]})",
         "shapes[0].radius: must not be negative"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "circle", "cx": 1, "cy": 2, "raduis": 1}]})",
         "shapes[0].raduis: unknown key for a circle"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "rect", "x": 0, "y": 0, "width": 1, "height": 1, "fill": "bleu"}]})",
         "shapes[0].fill: expected a colour"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "ring", "cx": 0, "cy": 0, "radius": 4, "innerRadius": 5}]})",
         "shapes[0].innerRadius: must be smaller than radius"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
         "shapes[0].points: expected an array of at least 3 points"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1], [2]]}]})",
         "shapes[0].points[2]: expected a point [x, y]"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "line", "x1": 0, "y1": 0, "x2": 1, "y2": 1, "fill": "ink"}]})",
         "shapes[0].fill: a line has no area; give its colour as stroke"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "arc", "cx": 0, "cy": 0, "radius": 4, "start": 0, "end": 90, "caps": "square"}]})",
         "shapes[0].caps: expected one of round, butt"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "text", "x": 0, "y": 0, "text": 5}]})",
         "shapes[0].text: expected a string"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "text", "x": 0, "y": 0, "text": "A", "align": "middle"}]})",
         "shapes[0].align: expected one of left, center, right"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "text", "x": 0, "y": 0, "text": "A", "size": 0}]})",
         "shapes[0].size: expected a text size between 1 and 1024"},
        {R"({"width": 10, "height": 10, "shapes": [{"type": "rect", "x": 0, "y": 0, "width": 1, "height": 1, "pivot": [1]}]})",
         "shapes[0].pivot: expected a point [x, y]"},
    };
    for (const auto& c : cases) {
        PictureDesc picture;
        // json::parse throws on malformed text, so the documents must be well-formed JSON whose
        // mistake lies in the content.
        const Status status = parsePicture(json::parse(c.document), picture);
        // Asserting ends the test at the first document that is wrongly accepted, and later rows
        // do not run.
        ASSERT_FALSE(status.ok()) << c.document;
        // rfind with position 0 can match only at the very start, so this tests a prefix: the
        // message must open with the key, and whatever follows the expected words is not compared.
        EXPECT_EQ(status.error.rfind(c.message, 0), 0u) << "got: " << status.error;
    }
}

TEST(PictureParse, FilesNameThemselvesInMessages) {
    PictureDesc picture;
    const Status missing = loadPictureFile("/nonexistent/hand.json", picture);
    // The search may match anywhere, so other words may come before the path, but the reason has
    // to follow it directly.
    EXPECT_NE(missing.error.find("/nonexistent/hand.json: cannot open"), std::string::npos) << missing.error;
}

} // namespace
} // namespace sq
