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

#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>

namespace sq {
namespace {

TEST(WindowBackendTest, SceneDrawsToTheScreenshotAndTheScreenFollowsTheWindow) {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 90;
    settings.height = 160;
    std::unique_ptr<WindowBackend> backend;
    if (const Status opened = WindowBackend::open(settings, &backend); !opened.ok()) {
        GTEST_SKIP() << "no GL ES context can be created here: " << opened.error;
    }
    setLogToStderr(false);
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
    camera->clearColor = Color{0, 0, 1, 1};
    MaterialHandle red;
    ASSERT_TRUE(system.materials().library().create("Red", MaterialKind::Unlit, &red).ok());
    system.assets().materials.get(red)->setColor("_Color", Color{1, 0, 0, 1});
    SceneObject box = scene.createObject("Box");
    box.setPosition(Vec3(0.8f, 0, 0));
    box.setLocalScale(Vec3(0.5f));
    scene.addComponent<MeshRenderer>(box, *registry.find("MeshRenderer"))->setMaterials({{"Red"}});

    const std::string path = testing::TempDir() + "render_window_backend.png";
    ASSERT_TRUE(system.requestScreenshot(path).ok());
    engine.runFrame(0.0f);
    EXPECT_EQ(engine.input().screenSize(), Vec2(90, 160));

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << path;
    ASSERT_EQ(width, 90);
    ASSERT_EQ(height, 160);
    // Where the camera says the box is (bottom-left origin), the PNG (top row first) is red.
    const Vec3 screen = camera->worldToScreenPoint(box.position());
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

} // namespace
} // namespace sq
