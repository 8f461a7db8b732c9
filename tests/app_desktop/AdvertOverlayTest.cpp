// The test advert drawn over the game in a window (SDL's offscreen driver): what covers the
// screen while the simulator shows an advert, and how only the close button, once its countdown
// has run, closes it.
#define STB_IMAGE_IMPLEMENTATION
#include "app/window/AdvertOverlay.h"

#include "app/Modules.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/sdl/WindowBackend.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdSimulator.h"
#include "platform/ui/scene/UISystem.h"

#include <gtest/gtest.h>
#include <stb_image.h>

namespace sq {
namespace {

const std::string kContent = SQUEAKY_SOURCE_DIR "/tests/content/desktop";

struct AdvertOnScreen : testing::Test {
    void SetUp() override {
        WindowSettings settings;
        settings.offscreen = true;
        ASSERT_TRUE(WindowBackend::open(settings, &window).ok());
        Status status;
        engine = std::make_unique<Engine>(ContentLibrary::open(kContent, status));
        ASSERT_TRUE(status.ok()) << status.error;
        engine->input().setScreenSize(window->drawableSize());
        engine->setFacility<RenderBackend>(window.get());
        installModules(*engine);
        overlay = std::make_unique<AdvertOverlay>(simulator, *engine->facility<UISystem>(), engine->input());
        engine->facility<RenderSystem>()->addContributor(overlay.get());
        engine->loadScene(0);
        engine->applyPendingLoad();

        simulator.initialize("test-game", true);
        simulator.update(AdSimulator::kInitializationSeconds);
        simulator.load("interstitial");
        simulator.update(AdSimulator::kLoadSeconds);
        simulator.show("interstitial");
        ASSERT_TRUE(simulator.isShowing());
    }
    void TearDown() override {
        engine.reset();
        overlay.reset();
        window.reset();
    }

    // A frame drawn and read back; pixels by screen point (origin bottom-left).
    void drawAndRead() {
        // ctest runs the cases side by side: each has a file of its own.
        const std::string path = testing::TempDir() + "squeaky-advert-" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        ASSERT_TRUE(engine->facility<RenderSystem>()->requestScreenshot(path).ok());
        engine->runFrame(1.0f / 60.0f);
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(data, nullptr);
        pixels.assign(data, data + 4 * width * height);
        stbi_image_free(data);
    }
    const unsigned char* at(float x, float y) const {
        return &pixels[4 * (static_cast<std::size_t>(height - 1 - static_cast<int>(y)) * width +
                            static_cast<int>(x))];
    }
    void closeButton(Vec2& centre, Vec2& size) const {
        AdvertOverlay::closeButton(engine->input().screenSize(), centre, size);
    }

    AdSimulator simulator{false};
    std::unique_ptr<WindowBackend> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AdvertOverlay> overlay;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

TEST_F(AdvertOnScreen, CoversTheWholeGameWithAMarkedCardAndACountdown) {
    drawAndRead();
    // No red box and no sky of the game anywhere: the backdrop, the band, the card.
    for (int y = 0; y < height; y += 16) {
        for (int x = 0; x < width; x += 16) {
            const unsigned char* p = at(x, y);
            ASSERT_FALSE(p[0] > 150 && p[1] < 80 && p[2] < 80)
                << "the game's red box shows at " << x << "," << y;
        }
    }
    // The yellow band along the top carries dark letters ("TEST ADVERT").
    int ink = 0, band = 0;
    for (int y = height - 100; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = at(x, y);
            band += p[0] > 230 && p[1] > 190 && p[2] < 130 ? 1 : 0;
            ink += p[0] < 90 && p[1] < 90 && p[2] < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(band, 20000);
    EXPECT_GT(ink, 1500);
    // The countdown box is grey, not yet the coral close button.
    Vec2 centre{0.0f}, size{0.0f};
    closeButton(centre, size);
    const unsigned char* box = at(centre.x - 0.4f * size.x, centre.y);
    EXPECT_LT(box[0], 120) << "grey while counting down";
}

TEST_F(AdvertOnScreen, OnlyTheCloseButtonClosesItAndOnlyOnceTheCountdownHasRun) {
    Vec2 centre{0.0f}, size{0.0f};
    closeButton(centre, size);

    overlay->click(centre);
    simulator.update(0.0f);
    EXPECT_TRUE(simulator.isShowing()) << "a click during the countdown does nothing";

    overlay->advance(AdvertOverlay::kCloseSeconds);
    drawAndRead();
    const unsigned char* button = at(centre.x - 0.4f * size.x, centre.y);
    EXPECT_GT(button[0], 200) << "the coral close button replaces the countdown";

    overlay->click(Vec2(centre.x - size.x, centre.y));
    simulator.update(0.0f);
    EXPECT_TRUE(simulator.isShowing()) << "a click beside the button does nothing";

    overlay->click(centre);
    simulator.update(0.0f);
    EXPECT_FALSE(simulator.isShowing());
    EXPECT_FALSE(overlay->showing());
}

} // namespace
} // namespace sq
