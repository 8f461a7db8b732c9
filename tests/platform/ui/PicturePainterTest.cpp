// Painting pictures: coverage where shapes are and nowhere else, soft edges, blending, strokes.
#include "platform/ui/PictureRasterizer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sq {
namespace {

// Paints small pictures from JSON shape lists and compares single pixels with values worked out by
// hand. paint wraps the list in a document, parses it and rasterizes it without a font, so the
// shapes here hold no text; a parse error is reported but painting still goes on. Pixel x covers
// the span from x to x + 1, and the expected numbers throughout rest on that.
Bitmap paint(const char* shapes, int width = 40, int height = 40, float scale = 1.0f) {
    const auto json =
        nlohmann::json::parse(std::string("{\"width\": ") + std::to_string(width) +
                              ", \"height\": " + std::to_string(height) + ", \"shapes\": " + shapes + "}");
    PictureDesc picture;
    const Status status = parsePicture(json, picture);
    EXPECT_TRUE(status.ok()) << status.error;
    return rasterizePicture(picture, nullptr, scale);
}

// Returned as int so that a failed comparison prints a number and not a character.
int alphaAt(const Bitmap& image, int x, int y) {
    return image.pixel(x, y)[3];
}

TEST(PicturePainter, FilledRectCoversExactlyItsArea) {
    const Bitmap image =
        paint(R"([{"type": "rect", "x": 10, "y": 5, "width": 20, "height": 10, "fill": "#FF0000"}])");
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 40);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The far edges are exclusive: x 10 plus width 20 ends at 30, so column 29 is the last
            // one covered.
            const bool inside = x >= 10 && x < 30 && y >= 5 && y < 15;
            // Asserting stops at the first wrong pixel instead of reporting up to 1600 of them.
            ASSERT_EQ(alphaAt(image, x, y), inside ? 255 : 0) << "pixel " << x << ", " << y;
            if (inside) {
                ASSERT_EQ(image.pixel(x, y)[0], 255);
            }
        }
    }
}

TEST(PicturePainter, CircleCoversItsCentreNotItsCornersAndHasSoftEdges) {
    // The circle spans 8 to 32 on both axes. The nearest corner of pixel (10, 10) is (11, 11),
    // about 12.7 from the centre and so beyond the radius of 12.
    const Bitmap image = paint(R"([{"type": "circle", "cx": 20, "cy": 20, "radius": 12}])");
    EXPECT_EQ(alphaAt(image, 20, 20), 255);
    EXPECT_EQ(alphaAt(image, 20, 9), 255); // just inside the top
    EXPECT_EQ(alphaAt(image, 20, 6), 0);   // just outside the top
    EXPECT_EQ(alphaAt(image, 10, 10), 0);  // the corner of the bounding square is outside
    int soft = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            soft += alphaAt(image, x, y) > 0 && alphaAt(image, x, y) < 255;
    // The rim is about 75 pixels long (2 x pi x 12), so more than 40 partly covered pixels cannot
    // come from one short stretch of it.
    EXPECT_GT(soft, 40) << "the rim of a circle is anti-aliased all the way round";
}

TEST(PicturePainter, EdgeThroughThePixelMiddleGivesHalfCoverage) {
    const Bitmap image = paint(R"([{"type": "rect", "x": 10.5, "y": 10, "width": 10, "height": 10}])");
    // The rectangle runs from 10.5 to 20.5 and covers half of column 10: half of 255 is 127.5, and
    // the tolerance accepts rounding either way.
    EXPECT_NEAR(alphaAt(image, 10, 15), 128, 2);
    EXPECT_EQ(alphaAt(image, 11, 15), 255);
    EXPECT_EQ(alphaAt(image, 9, 15), 0);
}

TEST(PicturePainter, LaterShapesBlendOverEarlierOnes) {
    const Bitmap image =
        paint(R"([{"type": "rect", "x": 0, "y": 0, "width": 20, "height": 40, "fill": "#FF0000"},
                                  {"type": "rect", "x": 10, "y": 0, "width": 30, "height": 40, "fill": "#0000FF80"}])");
    // Half blue over red
    const uint8_t* overlap = image.pixel(15, 20);
    // Alpha 0x80 is 128 / 255, about 0.502, so red keeps 255 x 0.498 = 127 and blue gains 128. The
    // opaque red beneath keeps the result opaque.
    EXPECT_NEAR(overlap[0], 127, 1);
    EXPECT_EQ(overlap[1], 0);
    EXPECT_NEAR(overlap[2], 128, 1);
    EXPECT_EQ(overlap[3], 255);
    // Half blue over nothing keeps its colour and its alpha (straight alpha)
    const uint8_t* alone = image.pixel(30, 20);
    EXPECT_EQ(alone[0], 0);
    // Colour multiplied by alpha would read about 128 here instead of 255.
    EXPECT_EQ(alone[2], 255);
    EXPECT_NEAR(alone[3], 128, 1);
}

TEST(PicturePainter, StrokeIsCentredOnTheEdgeWithItsWidth) {
    const Bitmap image = paint(
        R"([{"type": "rect", "x": 10, "y": 10, "width": 20, "height": 20, "fill": "none", "stroke": "ink", "strokeWidth": 4}])");
    // Left edge at x = 10: the stroke spans x 8..12
    EXPECT_EQ(alphaAt(image, 8, 20), 255);
    // Pixel 11 ends at 12 and is the last one inside the stroke; pixels 7 and 12 only touch its
    // sides.
    EXPECT_EQ(alphaAt(image, 11, 20), 255);
    EXPECT_EQ(alphaAt(image, 7, 20), 0);
    EXPECT_EQ(alphaAt(image, 12, 20), 0);
    EXPECT_EQ(alphaAt(image, 20, 20), 0) << "no fill inside";
}

TEST(PicturePainter, LineWidthAndRoundCaps) {
    const Bitmap image =
        paint(R"([{"type": "line", "x1": 10, "y1": 20, "x2": 30, "y2": 20, "strokeWidth": 6}])");
    // A width of 6 about y = 20 spans 17 to 23, which is rows 17 to 22.
    for (int y = 17; y < 23; ++y)
        EXPECT_EQ(alphaAt(image, 20, y), 255) << "row " << y;
    EXPECT_EQ(alphaAt(image, 20, 16), 0);
    EXPECT_EQ(alphaAt(image, 20, 23), 0);
    // The cap is a half disc of radius 3 about (10, 20), reaching x = 7. The farthest corner of
    // pixel (8, 20) is about 2.2 from that centre, so it is well inside.
    EXPECT_GT(alphaAt(image, 8, 20), 128) << "a round cap reaches half the width past the end";
    // Only a sliver of this pixel lies within the radius, its nearest corner being about 2.8 away;
    // a square cap would fill it.
    EXPECT_LT(alphaAt(image, 7, 17), 64) << "and is round, not square";

    const Bitmap butt = paint(
        R"([{"type": "line", "x1": 10, "y1": 20, "x2": 30, "y2": 20, "strokeWidth": 6, "caps": "butt"}])");
    // A butt cap ends the line at x = 10, leaving pixel 8 untouched.
    EXPECT_EQ(alphaAt(butt, 8, 20), 0);
}

// Shapes whose pixels must be covered or empty, one row each
struct CoverageCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* shapes;
    // Pixels as x, y. Covered means exactly 255 and empty exactly 0, so a row has to choose pixels
    // clear of the soft edges.
    std::vector<std::pair<int, int>> covered;
    std::vector<std::pair<int, int>> empty;
};

class ShapeCoverage : public testing::TestWithParam<CoverageCase> {};

TEST_P(ShapeCoverage, CoversWhatItShould) {
    const CoverageCase& c = GetParam();
    const Bitmap image = paint(c.shapes);
    for (const auto& [x, y] : c.covered)
        EXPECT_EQ(alphaAt(image, x, y), 255) << "covered pixel " << x << ", " << y;
    for (const auto& [x, y] : c.empty)
        EXPECT_EQ(alphaAt(image, x, y), 0) << "empty pixel " << x << ", " << y;
}

// Empty pixels are chosen to tell a shape from its near misses. Angles start at the right and run
// clockwise, as y grows downwards, so 0 to 90 is the lower right. The arc's band has radii 10 to
// 14: (20, 32) lies in it but in the wrong half. The rotated bar ends up at x 17 to 23 and y 5 to
// 35, and (6, 20) was covered only before the turn.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCoverage,
    testing::Values(
        CoverageCase{"RoundedRectCornersAreCut",
                     R"([{"type": "roundedRect", "x": 5, "y": 5, "width": 30, "height": 30, "radius": 10}])",
                     {{20, 6}, {6, 20}, {20, 20}},
                     {{5, 5}, {34, 34}}},
        CoverageCase{"EllipseHasTwoRadii",
                     R"([{"type": "ellipse", "cx": 20, "cy": 20, "rx": 15, "ry": 5}])",
                     {{7, 20}, {32, 20}},
                     {{20, 10}, {20, 30}}},
        CoverageCase{"RingHasAHole",
                     R"([{"type": "ring", "cx": 20, "cy": 20, "radius": 15, "innerRadius": 8}])",
                     {{20, 8}, {31, 20}},
                     {{20, 20}, {24, 20}}},
        CoverageCase{"PieFrom0To90IsTheLowerRightQuarter",
                     R"([{"type": "pie", "cx": 20, "cy": 20, "radius": 15, "start": 0, "end": 90}])",
                     {{26, 26}},
                     {{14, 14}, {26, 14}, {14, 26}}},
        CoverageCase{"ArcFrom180To360IsTheUpperHalfOfABand",
                     R"([{"type": "arc", "cx": 20, "cy": 20, "radius": 12, "start": 180, "end": 360,
                          "strokeWidth": 4, "caps": "butt"}])",
                     {{20, 8}, {12, 11}},
                     {{20, 20}, {20, 32}, {20, 4}}},
        CoverageCase{"TriangleFromPoints",
                     R"([{"type": "polygon", "points": [[5, 35], [35, 35], [20, 5]]}])",
                     {{20, 30}, {20, 10}},
                     {{6, 6}, {34, 6}}},
        CoverageCase{"RotatedRectTurnsAboutItsCentre",
                     R"([{"type": "rect", "x": 5, "y": 17, "width": 30, "height": 6, "rotation": 90}])",
                     {{20, 6}, {20, 33}},
                     {{6, 20}, {33, 20}}},
        CoverageCase{"PolylineJoinsItsPoints",
                     R"([{"type": "polyline", "points": [[5, 5], [35, 5], [35, 35]], "strokeWidth": 4}])",
                     {{20, 5}, {35, 20}, {35, 5}},
                     {{20, 20}, {5, 35}}}),
    [](const testing::TestParamInfo<CoverageCase>& info) { return info.param.name; });

TEST(PicturePainter, ScaleMultipliesSizeAndCoordinates) {
    const Bitmap image =
        paint(R"([{"type": "rect", "x": 10, "y": 10, "width": 10, "height": 10}])", 40, 30, 2.0f);
    // Both the canvas and the shape double: 40 x 30 becomes 80 x 60, and the square from 10 to 20
    // becomes 20 to 40. Pixels 21 and 39 are inside it, 19 and 41 outside.
    EXPECT_EQ(image.width, 80);
    EXPECT_EQ(image.height, 60);
    EXPECT_EQ(alphaAt(image, 21, 21), 255);
    EXPECT_EQ(alphaAt(image, 39, 39), 255);
    EXPECT_EQ(alphaAt(image, 19, 30), 0);
    EXPECT_EQ(alphaAt(image, 41, 30), 0);
}

TEST(PicturePainter, ShapesFarOutsideThePictureAreClipped) {
    const Bitmap image = paint(R"([{"type": "circle", "cx": -5000, "cy": 20, "radius": 5010},
                                  {"type": "rect", "x": 30, "y": -1e6, "width": 1e7, "height": 2e6}])");
    // Most of both shapes lies off the canvas. The circle's right edge is at -5000 + 5010 = 10, so
    // column 2 is covered; the rectangle begins at x = 30, which leaves column 20 empty between
    // them.
    EXPECT_EQ(alphaAt(image, 2, 20), 255);
    EXPECT_EQ(alphaAt(image, 39, 0), 255);
    EXPECT_EQ(alphaAt(image, 20, 20), 0);
}

} // namespace
} // namespace sq
