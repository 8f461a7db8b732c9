// The whole path of a windowed run, offscreen: scene objects -> RenderSystem -> GL ES -> a PNG.
#define STB_IMAGE_IMPLEMENTATION
#include "platform/render/sdl/WindowBackend.h"

#include "platform/core/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

#include <SDL2/SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>

namespace sq {
namespace {

// Keeps the 9:16 shape of the 540 x 960 default while leaving few pixels to draw and read back.
WindowSettings smallOffscreenWindow() {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 90;
    settings.height = 160;
    return settings;
}

TEST(WindowBackendTest, SceneDrawsToTheScreenshotAndTheScreenFollowsTheWindow) {
    const WindowSettings settings = smallOffscreenWindow();
    std::unique_ptr<WindowBackend> backend;
    if (const Status opened = WindowBackend::open(settings, &backend); !opened.ok()) {
        GTEST_SKIP() << "no GL ES context can be created here: " << opened.error;
    }
    setLogToStderr(false);
    // The engine is declared after the backend and so destroyed before it. installRender gets a
    // bare pointer, which must stay valid for as long as the engine may draw.
    Engine engine(ContentLibrary::empty());
    engine.setFixedFrameTime(true);
    installRender(engine, backend.get());
    RenderSystem& system = *engine.facility<RenderSystem>();
    Scene& scene = engine.scene();
    const ComponentRegistry& registry = ComponentRegistry::global();

    SceneObject eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.setPosition(Vec3(0, 0, -4));
    auto* camera = scene.addComponent<Camera>(eye, *registry.find("Camera"));
    camera->fieldOfView = 40.0f;
    // Blue background against a red box lets the checks below tell them apart by bytes 0 and 2 of
    // a pixel. The material is unlit, so no light is needed for full red.
    camera->clearColor = Color{0, 0, 1, 1};
    MaterialHandle red;
    ASSERT_TRUE(system.materials().library().create("Red", MaterialKind::Unlit, &red).ok());
    system.assets().materials.get(red)->setColor("_Color", Color{1, 0, 0, 1});
    SceneObject box = scene.createObject("Box");
    // Off centre on purpose of the mirror check: a picture flipped left to right would put red on
    // the wrong side.
    box.setPosition(Vec3(0.8f, 0, 0));
    box.setLocalScale(Vec3(0.5f));
    scene.addComponent<MeshRenderer>(box, *registry.find("MeshRenderer"))->setMaterials({{"Red"}});

    const std::string path = testing::TempDir() + "render_window_backend.png";
    // The request has to come before runFrame, since that one frame draws the scene and writes the
    // file that is loaded next.
    ASSERT_TRUE(system.requestScreenshot(path).ok());
    engine.runFrame(0.0f);
    EXPECT_EQ(engine.input().screenSize(), Vec2(90, 160));

    int width = 0, height = 0, channels = 0;
    // The last argument makes stb_image return four bytes per pixel whatever the file holds, which
    // the factor 4 in pixel() relies on.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << path;
    ASSERT_EQ(width, 90);
    ASSERT_EQ(height, 160);
    // Where the camera says the box is (bottom-left origin), the PNG (top row first) is red.
    const Vec3 screen = camera->worldToScreenPoint(box.position());
    // Turns a y counted from the bottom into a row counted from the top: y = 0 gives row 160 - 1 -
    // 0 = 159, the last one in the file.
    auto pixel = [&](int x, int y) { return pixels + (static_cast<size_t>(height - 1 - y) * width + x) * 4; };
    const stbi_uc* onBox = pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_GT(onBox[0], 240);
    EXPECT_LT(onBox[2], 10);
    const stbi_uc* mirrorSide = pixel(90 - static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_LT(mirrorSide[0], 10);
    EXPECT_GT(mirrorSide[2], 240);
    stbi_image_free(pixels);
    std::filesystem::remove(path);
    setLogToStderr(true);
}

TEST(WindowBackendTest, AStartedWindowHasTheAskedSizeUntilItOpensAndAStartNeverOpenedLetsGo) {
    const WindowSettings settings = smallOffscreenWindow();
    {
        // Started but never given finishOpening. The end of this block destroys it, and the
        // SDL_WasInit check after the block depends on that having shut the video down.
        std::unique_ptr<WindowBackend> started;
        if (const Status status = WindowBackend::start(settings, &started); !status.ok()) {
            GTEST_SKIP() << "no video here: " << status.error;
        }
        started->loadDriverAside();
        // No window is open yet, so this size comes from the settings.
        EXPECT_EQ(started->drawableSize(), Vec2(90, 160));
    }
    // Nothing of the start is left behind: the video and the driver are let go
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    std::unique_ptr<WindowBackend> backend;
    ASSERT_TRUE(WindowBackend::start(settings, &backend).ok());
    backend->loadDriverAside();
    if (const Status opened = backend->finishOpening(); !opened.ok()) {
        GTEST_SKIP() << "no GL ES context can be created here: " << opened.error;
    }
    EXPECT_EQ(backend->drawableSize(), Vec2(90, 160));
    // The first frame keeps the pixels of a picture it does not show until the next has uploaded it
    TextureHandle shown, later;
    ASSERT_TRUE(backend->assets().textures.create(1, 1, std::vector<uint8_t>{255, 0, 0, 255}, &shown).ok());
    ASSERT_TRUE(backend->assets().textures.create(1, 1, std::vector<uint8_t>{0, 255, 0, 255}, &later).ok());
    RenderFrame frame;
    // The one quad uses the picture "shown"; nothing in the frame refers to "later", which is what
    // makes it the picture whose upload can wait.
    frame.interfaceQuads.push_back(
        {Vec2(45, 80), Vec2(20, 20), 0.0f, Color{1, 1, 1, 1}, shown, Vec4(0, 0, 1, 1)});
    backend->drawFrame(frame);
    // Four bytes are the whole 1 x 1 RGBA picture. Pixels may be released only after their upload,
    // or there would be nothing left to upload in the second frame.
    EXPECT_EQ(backend->assets().textures.get(later)->image.pixels.size(), 4u);
    backend->drawFrame(frame);
    EXPECT_TRUE(backend->assets().textures.get(later)->image.pixels.empty());
    EXPECT_TRUE(backend->assets().textures.get(shown)->image.pixels.empty());
    // Destroyed here rather than at the end of the test, so that the check below sees the video
    // already let go.
    backend.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

} // namespace
} // namespace sq
