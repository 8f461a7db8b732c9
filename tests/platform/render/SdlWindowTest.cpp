/*
 * Opens real SDL windows and checks what SdlWindow::open reports: a refusal comes back as text in
 * the Status, a success as a window handed over through the pointer. Where no GL ES context can be
 * made, the drawable test skips itself.
 */
#include "platform/render/sdl/SdlWindow.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(SdlWindowTest, NoDisplaySaysSoAndSuggestsHeadless) {
    // A video driver that does not exist stands in for a machine without a display.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::unique_ptr<SdlWindow> window;
    const Status status = SdlWindow::open(WindowSettings{}, &window);
    // The variable belongs to the whole process, so it is cleared before the offscreen test below
    // can meet the missing driver.
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(status.error.find("--headless"), std::string::npos) << status.error;
    EXPECT_EQ(status.error.find('\n'), std::string::npos) << "the message must be one line";
}

TEST(SdlWindowTest, RefusesAnEmptySize) {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 0;
    std::unique_ptr<SdlWindow> window;
    // The settings keep their default height of 960, so the refused size reads 0x960.
    EXPECT_NE(SdlWindow::open(settings, &window).error.find("0x960"), std::string::npos);
}

TEST(SdlWindowTest, OffscreenWindowHasThePortraitDrawable) {
    WindowSettings settings;
    settings.offscreen = true;
    std::unique_ptr<SdlWindow> window;
    const Status status = SdlWindow::open(settings, &window);
    if (!status.ok()) {
        GTEST_SKIP() << "no GL ES context can be created here: " << status.error;
    }
    int width = 0, height = 0;
    window->drawableSize(&width, &height);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    EXPECT_NE(window->sdlWindow(), nullptr);
    window->swap();
}

} // namespace
} // namespace sq
