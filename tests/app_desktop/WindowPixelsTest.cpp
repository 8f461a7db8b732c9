// Window points to screen pixels: the origin moves to the bottom-left, y turns up, and on a
// high-DPI display every point covers several pixels.
#include "app/window/WindowPixels.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(WindowPixels, PointsBecomePixelsFromTheBottomLeftAtTheDrawablesScale) {
    const struct {
        const char* what;
        int x, y;
        Vec2 window, drawable, expected;
    } cases[] = {
        {"top-left point", 0, 0, {540, 960}, {540, 960}, {0.5f, 959.5f}},
        {"bottom-right point", 539, 959, {540, 960}, {540, 960}, {539.5f, 0.5f}},
        {"high-DPI, twice the pixels", 100, 200, {540, 960}, {1080, 1920}, {201.0f, 1519.0f}},
        {"high-DPI bottom-right", 539, 959, {540, 960}, {1080, 1920}, {1079.0f, 1.0f}},
        {"a window being resized, sides scaled apart", 10, 10, {100, 200}, {150, 200}, {15.75f, 189.5f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowPointToPixels(c.x, c.y, c.window, c.drawable), c.expected) << c.what;
    }
}

} // namespace
} // namespace sq
