// Renders small scenes offscreen and checks pixels where things must be: colours by range, not
// golden images, so a shading tweak does not break them but a wrong matrix or pass does.
#include "platform/render/gles/GlesRenderer.h"

#include "platform/core/Euler.h"
#include "platform/render/PngWriter.h"
#include "platform/render/gles/GlesProgram.h"
#include "platform/render/gles/GlesShaders.h"
#include "platform/render/sdl/SdlWindow.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <map>

namespace sq {
namespace {

// Feeds hand-made frames to the GLES renderer in a small offscreen window and reads the results
// back. The fixture opens one window for the whole suite and gives each test its own assets,
// renderer and frame_, with a main camera already in the frame. A typical test adds materials and
// items to frame_, calls render(), which fills image_, and then probes image_ through at() or
// atWorld(). The order matters: image_ holds only the last frame read, so a picture needed for a
// comparison must be copied before the next render(). Some tests also check the renderer's
// statistics, its heap use, programs kept between renderers and the PNG writer.
constexpr int kWidth = 90;
constexpr int kHeight = 160;
// isBackground() repeats this colour as bytes (51, 102, 230), so the two must change together.
const Color kBackground{0.2f, 0.4f, 0.9f, 1.0f};

// Channels widened from bytes to int, with alpha dropped, so tests can add margins to them without
// wrapping.
struct Pixel {
    int r, g, b;
};

// The window is static and outlives the renderer of each test, so the GL context is still there
// when TearDown() destroys that renderer. Assets are declared before the renderer, which is
// created on top of them and therefore goes first on destruction too.
class GlesRendererTest : public testing::Test {
protected:
    // A window that cannot be opened is not a failure: window_ stays null, the reason is stored,
    // and SetUp() then skips each test. This lets the suite run on machines without GL ES.
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.offscreen = true;
        settings.width = kWidth;
        settings.height = kHeight;
        const Status opened = SdlWindow::open(settings, &window_);
        if (!opened.ok()) {
            skipReason_ = "no GL ES context can be created here: " + opened.error;
        }
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) {
            // Skipping here, like a failed ASSERT below, keeps the test body from running, but
            // googletest still calls TearDown(); resetting a null renderer_ there does nothing.
            GTEST_SKIP() << skipReason_;
        }
        assets_ = std::make_unique<RenderAssets>();
        const Status created = GlesRenderer::create(*assets_, &renderer_);
        ASSERT_TRUE(created.ok()) << created.error;
        // Index 0 is the main camera from here on; tests reach it as frame_.cameras[0], and
        // cameras they add come after it.
        frame_.cameras.push_back(mainCamera());
    }
    void TearDown() override { renderer_.reset(); }

    // Looking along +z at the origin from 4 units back.
    static CameraPass mainCamera() {
        // With 40 degrees vertically, half the view's height at depth d is tan(20°) * d = 0.364 d.
        // At the origin (d = 4) that is 1.456 units for 80 pixels, or about 55 pixels per unit;
        // half the width is 0.82 units. The probe positions in the tests follow from these
        // figures.
        CameraPass pass;
        pass.camera.position = Vec3(0, 0, -4);
        pass.camera.fovYDegrees = 40.0f;
        pass.camera.viewport = {0, 0, kWidth, kHeight};
        pass.clearColor = kBackground;
        return pass;
    }

    // A camera far off to the side (at x = 100) drawing into `target` over a yellow background.
    void addSideCamera(TextureHandle target) {
        // No viewport is set, as the pass takes its shape from the target. At x = 100 its scene is
        // far outside the main camera's view, which is only about 1.6 units wide at the origin, so
        // objects placed there can reach the screen only through the target's picture.
        CameraPass pass;
        pass.camera.position = Vec3(100, 0, -4);
        pass.camera.fovYDegrees = 40.0f;
        pass.clearColor = Color{1, 1, 0, 1};
        pass.target = target;
        frame_.cameras.push_back(pass);
    }

    // Uses EXPECT because googletest's ASSERT macros return without a value and so cannot be used
    // in a function that returns a handle.
    MaterialHandle material(const char* name, MaterialKind kind, Color color) {
        MaterialHandle handle;
        EXPECT_TRUE(assets_->materials.create(name, kind, &handle).ok());
        assets_->materials.get(handle)->setColor("_Color", color);
        return handle;
    }

    void draw(const char* mesh, MaterialHandle material, Vec3 position, Vec3 scale = Vec3(1)) {
        // The scale is applied to the mesh first and the translation after it, so `position` is in
        // world units whatever the scale. Negative scale components are allowed and mirror the
        // mesh.
        const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), position), scale);
        frame_.items.push_back({assets_->meshes.find(mesh), model, material});
    }

    // Draws frame_ as it stands; the lists are not cleared, so a second call draws the same items
    // again unless the test changes them. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void render() {
        renderer_->render(frame_, kWidth, kHeight);
        // Must come before swap(): once the buffers are swapped, the contents of the back buffer
        // are no longer guaranteed.
        const Status read = renderer_->readPixels(&image_);
        ASSERT_TRUE(read.ok()) << read.error;
        window_->swap();
    }

    // x, y in screen pixels, origin bottom-left.
    Pixel at(int x, int y) const {
        // image_ stores its top row first, so the row is flipped: y = 0 reads row 159 and y = 159
        // reads row 0.
        const uint8_t* p = image_.at(x, kHeight - 1 - y);
        return {p[0], p[1], p[2]};
    }
    // The pixel where `camera` shows world point `world`; it must be on screen.
    Pixel atWorld(const CameraView& camera, Vec3 world) const {
        // Works only for a camera whose viewport is the screen, since the result indexes image_.
        const Vec3 screen = camera.worldToScreen(world);
        const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "off screen: " << x << "," << y;
        // EXPECT does not stop the function, so the clamp keeps an off-screen point from reading
        // outside the image after the failure has been recorded.
        return at(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
    }
    bool isBackground(Pixel p) const {
        // kBackground in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.9 * 255 = 229.5, rounded to
        // 230. The tolerance of 2 absorbs rounding.
        return std::abs(p.r - 51) <= 2 && std::abs(p.g - 102) <= 2 && std::abs(p.b - 230) <= 2;
    }

    static inline std::unique_ptr<SdlWindow> window_;
    static inline std::string skipReason_;
    std::unique_ptr<RenderAssets> assets_;
    std::unique_ptr<GlesRenderer> renderer_;
    RenderFrame frame_;
    RgbaImage image_;
};

// The near face of the unit box is at depth 3.5, where half a unit covers about 31 pixels. The box
// therefore fills roughly x 14..76 and y 49..111, and the three background probes lie well outside
// it.
TEST_F(GlesRendererTest, LitBoxIsRedWhereItStandsAndBackgroundElsewhere) {
    draw("box", material("Red", MaterialKind::Lit, Color{1, 0, 0, 1}), Vec3(0));
    render();
    const Pixel centre = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 90);
    EXPECT_LT(centre.b, 90);
    for (const auto& [x, y] :
         {std::pair{2, 2}, std::pair{kWidth - 3, kHeight - 3}, std::pair{kWidth / 2, 10}}) {
        EXPECT_TRUE(isBackground(at(x, y))) << x << "," << y;
    }
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

// Depth is 5 here, about 44 pixels per unit, so the box's centre lands near x = 45 + 35 = 80 and y
// = 80 + 53 = 133.
TEST_F(GlesRendererTest, BoxOffToTheRightAndUpShowsThereOnScreen) {
    // Picking relies on the drawn position matching CameraView::worldToScreen.
    const Vec3 position(0.8f, 1.2f, 1.0f);
    // Unlit, so that the colour limits below can be tight: shading cannot pull the red down.
    draw("box", material("Red", MaterialKind::Unlit, Color{1, 0, 0, 1}), position, Vec3(0.3f));
    render();
    const Vec3 screen = frame_.cameras[0].camera.worldToScreen(position);
    EXPECT_GT(screen.x, kWidth / 2 + 10);
    EXPECT_GT(screen.y, kHeight / 2 + 10);
    const Pixel there = at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_GT(there.r, 240);
    EXPECT_LT(there.b, 10);
    // The same height mirrored to the left half, near x = 10: a picture flipped horizontally would
    // put the box there.
    EXPECT_TRUE(isBackground(at(kWidth - static_cast<int>(screen.x), static_cast<int>(screen.y))));
}

// Compares two points mirrored through the sphere's centre, so the difference comes from the
// light's direction and not from the distance to the middle.
TEST_F(GlesRendererTest, LightComesFromTheUpperLeft) {
    draw("sphere", material("White", MaterialKind::Lit, Color{0.8f, 0.8f, 0.8f, 1}), Vec3(0), Vec3(1.4f));
    render();
    const Pixel upperLeft = at(kWidth / 2 - 12, kHeight / 2 + 12);
    const Pixel lowerRight = at(kWidth / 2 + 12, kHeight / 2 - 12);
    EXPECT_GT(upperLeft.r, lowerRight.r + 40);
    EXPECT_GT(lowerRight.r, 60) << "the warm ambient keeps the shaded side from going black";
    EXPECT_GT(lowerRight.r, lowerRight.b) << "ambient is warm";
}

TEST_F(GlesRendererTest, TransparentQuadBlendsOverTheBoxAndTheBackground) {
    draw("box", material("Red", MaterialKind::Unlit, Color{1, 0, 0, 1}), Vec3(0), Vec3(0.6f));
    const MaterialHandle glass = material("Glass", MaterialKind::Transparent, Color{1, 1, 1, 0.5f});
    // The plane lies flat with its upper side along +y, as the floor tests use it. Turning it by
    // -90 degrees about x points that side along -z, towards the camera; it stands at z = -1, in
    // front of the box.
    const Mat4 facingCamera =
        glm::rotate(glm::translate(Mat4(1.0f), Vec3(0, 0, -1)), glm::radians(-90.0f), Vec3(1, 0, 0));
    frame_.items.push_back({assets_->meshes.find("plane"), glm::scale(facingCamera, Vec3(1.2f)), glass});
    render();
    const Pixel overBox = at(kWidth / 2, kHeight / 2);
    // Plain blending of half-transparent white over pure red gives a green of about 0.5 * 255 =
    // 128. Opaque glass would fail the upper limit, and glass hidden or not drawn the lower one.
    EXPECT_GT(overBox.r, 170);
    EXPECT_GT(overBox.g, 50) << "white over red lightens it";
    EXPECT_LT(overBox.g, 200) << "but the red still shows through";
    // Beside the box the glass lies over the background.
    const Pixel overBackground = at(kWidth / 2 + 22, kHeight / 2);
    EXPECT_FALSE(isBackground(overBackground));
    EXPECT_GT(overBackground.r, 51 + 30);
    EXPECT_LT(overBackground.r, 230);
}

// With alpha 0.7 the item drawn last keeps 70 percent of its own colour and leaves 30 percent of
// what lies below, so comparing green with red tells which one was blended last.
TEST_F(GlesRendererTest, BlendedItemsDrawBackToFront) {
    // Listed near first: without sorting the far one would draw over it.
    const MaterialHandle nearGreen = material("Near", MaterialKind::Transparent, Color{0, 1, 0, 0.7f});
    const MaterialHandle farRed = material("Far", MaterialKind::Transparent, Color{1, 0, 0, 0.7f});
    draw("box", nearGreen, Vec3(0, 0, -1), Vec3(0.5f));
    draw("box", farRed, Vec3(0, 0, 1), Vec3(0.8f));
    render();
    const Pixel centre = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.g, centre.r) << "the near green must be on top";
}

// The size is centred on the quad's centre, so a 20 by 10 quad at (30, 40) spans 20 to 40 and 35
// to 45. The far bounds are exclusive: pixel 39 is inside and pixel 40 is outside. The probes
// catch an error of a single pixel.
TEST_F(GlesRendererTest, InterfaceQuadLandsOnItsPixelRect) {
    InterfaceQuad quad;
    quad.center = Vec2(30, 40);
    quad.size = Vec2(20, 10);
    quad.color = Color{0, 1, 0, 1};
    frame_.interfaceQuads.push_back(quad);
    InterfaceQuad turned = quad;
    turned.center = Vec2(60, 120);
    turned.rotationDegrees = 90.0f; // 10 wide, 20 tall
    frame_.interfaceQuads.push_back(turned);
    render();
    auto green = [](Pixel p) { return p.g > 240 && p.r < 10 && p.b < 10; };
    // Inside: x 20..39, y 35..44 (bottom-left origin); just outside on all four sides.
    for (const auto& [x, y] : {std::pair{20, 35}, std::pair{39, 44}, std::pair{30, 40}}) {
        EXPECT_TRUE(green(at(x, y))) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{19, 40}, std::pair{40, 40}, std::pair{30, 34}, std::pair{30, 45}}) {
        EXPECT_TRUE(isBackground(at(x, y))) << x << "," << y;
    }
    // Turned, the quad spans x 55 to 65 and y 110 to 130. Without the rotation it would span x 50
    // to 70 and y 115 to 125, and both of these checks would fail.
    EXPECT_TRUE(green(at(60, 129)));
    EXPECT_TRUE(isBackground(at(66, 120)));
}

// With no camera there is no pass.clearColor to use, so the renderer has to clear to a colour of
// its own. Its red of 0xF6 is far from the 51 of kBackground, which tells the two apart.
TEST_F(GlesRendererTest, WithoutAScreenCameraTheInterfaceGetsACleanBackground) {
    frame_.cameras.clear();
    frame_.interfaceQuads.push_back(
        {Vec2(45, 80), Vec2(10, 10), 0.0f, Color{0, 1, 0, 1}, {}, Vec4(0, 0, 1, 1)});
    render();
    const Pixel corner = at(2, 2);
    EXPECT_NEAR(corner.r, 0xF6, 2);
    EXPECT_NEAR(corner.b, 0xE6, 2);
    EXPECT_GT(at(45, 80).g, 240);
}

TEST_F(GlesRendererTest, InterfaceQuadsDrawInListOrderWithTheirPictures) {
    // A 4x1 picture: left half red, right half green.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    TextureHandle picture;
    ASSERT_TRUE(assets_->textures.create(4, 1, pixels, &picture).ok());
    InterfaceQuad below;
    below.center = Vec2(45, 80);
    below.size = Vec2(40, 40);
    below.texture = picture;
    // uvRect holds the left, lower, right and upper limits in that order, so u runs from 0.5 to 1
    // across the whole quad.
    below.uvRect = Vec4(0.5f, 0, 1, 1); // the green half only
    InterfaceQuad above;
    above.center = Vec2(55, 80);
    above.size = Vec2(20, 20);
    above.color = Color{1, 1, 1, 1};
    frame_.interfaceQuads = {below, above};
    render();
    // The lower quad spans x 25 to 65 and the upper one 45 to 65, so x = 38 shows only the picture
    // and x = 58 is where both overlap. At x = 38, u is about 0.67, inside the green half; if
    // uvRect were ignored, u would be about 0.34, in the red half.
    const Pixel pictured = at(38, 80);
    EXPECT_GT(pictured.g, 200);
    EXPECT_LT(pictured.r, 40);
    const Pixel white = at(58, 80);
    EXPECT_GT(white.r, 240);
    EXPECT_GT(white.b, 240);
}

// Both textures exist before the first frame, but only the red one is used by it. The green one
// must still count as pending after that frame, and must nevertheless be complete in the frame
// that first draws it.
TEST_F(GlesRendererTest, TheFirstFrameUploadsOnlyThePicturesItDrawsAndTheNextFrameTheRest) {
    // One red and one green pixel: the first frame shows the red, the second the green
    TextureHandle red, green;
    ASSERT_TRUE(assets_->textures.create(1, 1, std::vector<uint8_t>{255, 0, 0, 255}, &red).ok());
    ASSERT_TRUE(assets_->textures.create(1, 1, std::vector<uint8_t>{0, 255, 0, 255}, &green).ok());
    InterfaceQuad quad;
    quad.center = Vec2(45, 80);
    quad.size = Vec2(20, 20);
    quad.texture = red;
    frame_.interfaceQuads = {quad};
    render();
    EXPECT_GT(at(45, 80).r, 240);
    EXPECT_TRUE(renderer_->picturesPending());
    frame_.interfaceQuads[0].texture = green;
    render();
    EXPECT_GT(at(45, 80).g, 240);
    EXPECT_LT(at(45, 80).r, 10);
    EXPECT_FALSE(renderer_->picturesPending());
}

// The screen camera is listed first and the picture camera second, yet a single render() must
// already show the picture, so the pass with a target has to be drawn before the pass that samples
// it.
TEST_F(GlesRendererTest, SecondCameraPictureShowsOnAMaterial) {
    TextureHandle mirror;
    ASSERT_TRUE(assets_->textures.createRenderTarget(64, 64, &mirror).ok());
    // The mirror camera looks at a green ball far off to the side, over a yellow background.
    addSideCamera(mirror);
    draw("sphere", material("Green", MaterialKind::Unlit, Color{0, 1, 0, 1}), Vec3(100, 0, 0), Vec3(1.0f));

    const MaterialHandle screen = material("MirrorGlass", MaterialKind::Unlit, Color{1, 1, 1, 1});
    assets_->materials.get(screen)->setTexture("_MainTex", mirror);
    draw("box", screen, Vec3(0), Vec3(1.5f));
    render();
    const Pixel centre = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.r, 60) << "the ball in the middle of the mirror picture";
    // On the box's near face 14 pixels are about 0.21 units, or 28 percent of the way from the
    // centre to the edge. In the side camera's view that is about 0.40 units left and 0.40 up,
    // 0.57 from the axis, where the background shows past the ball.
    const Pixel edge = at(kWidth / 2 - 14, kHeight / 2 + 14);
    EXPECT_GT(edge.r, 200) << "the mirror camera's yellow background";
    EXPECT_GT(edge.g, 200);
    EXPECT_EQ(renderer_->stats().cameras, 2);
}

// The ball stands off centre in both directions, so a picture flipped vertically, horizontally or
// both ways would move it to another quadrant.
TEST_F(GlesRendererTest, SecondCameraPictureIsUpright) {
    TextureHandle picture;
    ASSERT_TRUE(assets_->textures.createRenderTarget(64, 64, &picture).ok());
    addSideCamera(picture);
    // Up and to the right of the second camera's view.
    draw("sphere", material("Green", MaterialKind::Unlit, Color{0, 1, 0, 1}), Vec3(100.5f, 0.5f, 0),
         Vec3(0.5f));
    const MaterialHandle screen = material("Screen", MaterialKind::Unlit, Color{1, 1, 1, 1});
    assets_->materials.get(screen)->setTexture("_MainTex", picture);
    draw("box", screen, Vec3(0), Vec3(1.5f));
    render();
    // The box's near face (z = -0.75) shows the picture the way the second camera saw it.
    const CameraView& main = frame_.cameras[0].camera;
    // The ball's centre is 0.5 units off the side camera's axis, where half the view is 1.456
    // units: 34 percent of the way out. On a face that reaches 0.75 from its centre, that is 0.34
    // * 0.75 = 0.26.
    const Pixel upperRight = atWorld(main, Vec3(0.26f, 0.26f, -0.75f));
    const Pixel lowerLeft = atWorld(main, Vec3(-0.26f, -0.26f, -0.75f));
    const Pixel upperLeft = atWorld(main, Vec3(-0.26f, 0.26f, -0.75f));
    EXPECT_GT(upperRight.g, 200);
    EXPECT_LT(upperRight.r, 60);
    EXPECT_GT(lowerLeft.r, 200) << "yellow background";
    EXPECT_GT(upperLeft.r, 200) << "yellow background";
}

TEST_F(GlesRendererTest, BlobShadowDarkensTheFloorUnderAnObject) {
    // A reference into the camera list: do not add cameras while it is in use. The camera is moved
    // up by 3 and tilted down by 45 degrees, so it still looks straight at the origin.
    CameraPass& pass = frame_.cameras[0];
    pass.camera.position = Vec3(0, 3, -3);
    pass.camera.rotation = quatFromEuler(Vec3(45, 0, 0));
    draw("plane", material("Floor", MaterialKind::Unlit, Color{0.9f, 0.8f, 0.6f, 1}), Vec3(0), Vec3(6));
    // The values are the centre, the radius and the strength. The probe at 0.24 is at 80 percent
    // of the radius, inside the fading rim, and the one at 0.6 is on bare floor.
    frame_.shadows.push_back({Vec3(0), 0.3f, 0.5f});
    render();
    const Pixel dark = atWorld(pass.camera, Vec3(0));
    const Pixel soft = atWorld(pass.camera, Vec3(0.24f, 0, 0));
    const Pixel floor = atWorld(pass.camera, Vec3(0.6f, 0, 0));
    EXPECT_LT(dark.r, floor.r - 40);
    EXPECT_GT(soft.r, dark.r + 10) << "the edge of the disc is soft";
    EXPECT_LT(soft.r, floor.r - 5);
}

// The sprite is 1 unit wide, so its square reaches 0.5 in each direction. The point (0.48, 0.48)
// is inside that square but 0.68 from the centre, outside the round shape of radius 0.5.
TEST_F(GlesRendererTest, ParticlesAreSoftRoundSpritesFacingTheCamera) {
    frame_.particles.push_back({Vec3(0), 1.0f, Color{1, 1, 1, 1}, TextureHandle{}});
    render();
    const Pixel middle = atWorld(frame_.cameras[0].camera, Vec3(0));
    EXPECT_GT(middle.r, 240);
    EXPECT_GT(middle.g, 240);
    EXPECT_TRUE(isBackground(atWorld(frame_.cameras[0].camera, Vec3(0.48f, 0.48f, 0))))
        << "the corner of the square is cut away";
}

TEST_F(GlesRendererTest, WaterPropertiesChangeItsSurface) {
    CameraPass& pass = frame_.cameras[0];
    pass.camera.position = Vec3(0, 3, -3);
    pass.camera.rotation = quatFromEuler(Vec3(45, 0, 0));
    MaterialHandle water;
    ASSERT_TRUE(assets_->materials.create("Water", MaterialKind::Water, &water).ok());
    draw("plane", water, Vec3(0), Vec3(6));
    // Refers to the stored material, so the settings below take effect at the next snapshot
    // without touching the item.
    Material& surface = *assets_->materials.get(water);

    // Returns a copy of the pixels, which has to be the case because the next snapshot overwrites
    // image_.
    auto snapshot = [&](float time) {
        frame_.time = time;
        render();
        return image_.pixels;
    };
    // Counts pixels whose three channels together differ by more than 6, so rounding noise is
    // ignored; alpha is not compared. Both pictures must have the same size. The limit of 500 used
    // below is about 3.5 percent of the 14400 pixels.
    auto differingPixels = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int count = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            count +=
                std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 6;
        }
        return count;
    };

    surface.setFloat("_GradientNoise", 0.0f);
    const auto still = snapshot(1.0f);
    // Read from image_ while it still holds the smooth surface; it is the reference for the box
    // seen through the water at the end.
    const Pixel blue = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(blue.b, blue.r + 40) << "water reads as blue";
    surface.setFloat("_GradientNoise", 1.0f);
    // The time stays at 1, so the noise setting alone can account for the difference.
    EXPECT_GT(differingPixels(still, snapshot(1.0f)), 500) << "_GradientNoise roughens the surface";

    surface.setFloat("_WaveSpeed", 0.0f);
    // The two snapshots may be taken in either order, as C++ does not fix the order of arguments;
    // the count is the same both ways.
    EXPECT_EQ(differingPixels(snapshot(1.0f), snapshot(2.0f)), 0) << "no speed, no movement";
    surface.setFloat("_WaveSpeed", 2.0f);
    EXPECT_GT(differingPixels(snapshot(1.0f), snapshot(1.5f)), 500) << "the waves move with time";

    // Translucent: a red box under the water shows through.
    draw("box", material("Red", MaterialKind::Unlit, Color{1, 0, 0, 1}), Vec3(0, -0.4f, 0), Vec3(0.6f));
    snapshot(1.0f);
    const Pixel under = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(under.r, blue.r + 40);
}

// Changes the colour on the same material between two frames while the item stays in the list, so
// a tint remembered from the first frame would fail the second check.
TEST_F(GlesRendererTest, LiquidMixTintFollowsItsColourProperty) {
    MaterialHandle liquid;
    ASSERT_TRUE(assets_->materials.create("Liquid", MaterialKind::LiquidMix, &liquid).ok());
    draw("cylinder", liquid, Vec3(0), Vec3(1.2f));
    assets_->materials.get(liquid)->setColor("Color_F131E86B", Color{1, 0, 0, 1});
    render();
    const Pixel red = at(kWidth / 2, kHeight / 2);
    assets_->materials.get(liquid)->setColor("Color_F131E86B", Color{0, 1, 0, 1});
    render();
    const Pixel green = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(red.r, red.g + 80);
    EXPECT_GT(green.g, green.r + 80);
}

// The loop's pattern repeats every four items: red box, red sphere, blue box, blue sphere. Two
// meshes times two materials give 4 batches, where drawing in list order would need 20. A few
// items at the ends of the row lie outside the view, but each of the four combinations keeps
// visible ones.
TEST_F(GlesRendererTest, DrawsAreBatchedByMaterialAndMesh) {
    const MaterialHandle red = material("Red", MaterialKind::Lit, Color{1, 0, 0, 1});
    const MaterialHandle blue = material("Blue", MaterialKind::Lit, Color{0, 0, 1, 1});
    // Interleaved in the list; sorting must still group them.
    for (int i = 0; i < 20; ++i) {
        draw(i % 2 == 0 ? "box" : "sphere", i % 4 < 2 ? red : blue, Vec3(-1 + 0.1f * i, 0, 0), Vec3(0.1f));
    }
    render();
    EXPECT_EQ(renderer_->stats().batches, 4);
    EXPECT_EQ(renderer_->stats().drawCalls, 4);
}

// A sphere looks the same when mirrored in x, so both frames must agree at the centre. Culling the
// wrong side would show the inside of the far half there, with different shading.
TEST_F(GlesRendererTest, MirroredModelsAreNotTurnedInsideOut) {
    // A negative scale flips the winding; the renderer must still cull the far side, not the near.
    const MaterialHandle white = material("White", MaterialKind::Lit, Color{0.8f, 0.8f, 0.8f, 1});
    draw("sphere", white, Vec3(0), Vec3(1.2f));
    render();
    const Pixel plain = at(kWidth / 2, kHeight / 2);
    frame_.items.clear();
    draw("sphere", white, Vec3(0), Vec3(-1.2f, 1.2f, 1.2f));
    render();
    const Pixel mirrored = at(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(mirrored.r, plain.r, 3);
    EXPECT_NEAR(mirrored.b, plain.b, 3);
}

TEST_F(GlesRendererTest, ACameraDrawsWhatCanShowInItsViewAndNothingElse) {
    // The main camera at z = -4 looks along +z through 90 x 160 pixels, 40 degrees high: at depth d
    // its view reaches out to x = +-0.2047 d. A case that shows must colour a pixel and be drawn; one
    // that cannot must leave the picture as it was and cost no triangle.
    const MaterialHandle red = material("Red", MaterialKind::Unlit, Color{1, 0, 0, 1});
    const MaterialHandle glass = material("Glass", MaterialKind::Transparent, Color{1, 0, 0, 0.8f});
    // Moves the vertices themselves by 3 units and leaves the model matrix alone, so a visibility
    // test that assumes a mesh is centred on its origin would go wrong.
    MeshData shifted = MeshData::box();
    for (Vec3& position : shifted.positions) {
        position.x += 3.0f;
    }
    ASSERT_TRUE(assets_->meshes.add("shifted box", shifted).ok());
    // A unit box whose left face comes 0.04 into the view at depth 3.5 (its near edge): 2.5 pixels.
    const float edge = 0.2047f * 3.5f + 0.5f - 0.04f;
    const auto model = [](Vec3 position, Vec3 scale, float turnDegrees = 0.0f) {
        return glm::scale(
            glm::rotate(glm::translate(Mat4(1.0f), position), glm::radians(turnDegrees), Vec3(0, 1, 0)),
            scale);
    };
    enum class Kind { Item, Particle, Shadow };
    // An item uses mesh, model and material; a particle or a shadow uses position and size. The
    // fields of the other group are ignored, which is why mesh may be null there.
    struct Case {
        const char* what;
        Kind kind;
        bool shows;
        const char* mesh = "box";
        Mat4 model{1.0f};
        MaterialHandle material{};
        Vec3 position{0.0f}; // of a particle or shadow
        float size = 0.0f;
    };
    // The shown and hidden cases come close to the view's limits. The bar, for example, is centred
    // at 2.7 but is 4 long, so its end reaches 0.7, inside the view. The box at z = 1100 is 100
    // wide and straight ahead, so only its depth can hide it. The shadow at y = -1.55 is centred
    // below the view at depth 4, but its far rim at depth 4.5 is inside, as the view there reaches
    // down to -1.64.
    const Case cases[] = {
        {"a box reaching into the right edge", Kind::Item, true, "box", model(Vec3(edge, 0, 0), Vec3(1)),
         red},
        {"the same on the left edge", Kind::Item, true, "box", model(Vec3(-edge, 0, 0), Vec3(1)), red},
        {"a blended box at the edge", Kind::Item, true, "box", model(Vec3(edge, 0, 0), Vec3(1)), glass},
        {"a box just past the edge", Kind::Item, false, "box", model(Vec3(edge + 1.0f, 0, 0), Vec3(1)), red},
        {"a long bar whose centre is off to the side", Kind::Item, true, "box",
         model(Vec3(2.7f, 0, 0), Vec3(4, 0.2f, 0.2f)), red},
        {"the bar mirrored", Kind::Item, true, "box", model(Vec3(2.7f, 0, 0), Vec3(-4, 0.2f, 0.2f)), red},
        {"the bar long along z, turned across the view", Kind::Item, true, "box",
         model(Vec3(2.7f, 0, 0), Vec3(0.2f, 0.2f, 4), 90.0f), red},
        {"a mesh whose vertices lie away from its origin", Kind::Item, true, "shifted box",
         model(Vec3(edge - 3.0f, 0, 0), Vec3(1)), red},
        {"a box behind the camera", Kind::Item, false, "box", model(Vec3(0, 0, -8), Vec3(1)), red},
        {"a blended box behind the camera", Kind::Item, false, "box", model(Vec3(0, 0, -8), Vec3(1)), glass},
        {"a box above the view", Kind::Item, false, "box", model(Vec3(0, 3, 0), Vec3(1)), red},
        {"a box beyond the far plane", Kind::Item, false, "box", model(Vec3(0, 0, 1100), Vec3(100)), red},
        {"a dot reaching into the right edge",
         Kind::Particle,
         true,
         nullptr,
         {},
         {},
         Vec3(0.85f, 0, 0),
         0.2f},
        {"a dot past the edge", Kind::Particle, false, nullptr, {}, {}, Vec3(1.0f, 0, 0), 0.2f},
        {"a dot behind the camera", Kind::Particle, false, nullptr, {}, {}, Vec3(0, 0, -5), 0.5f},
        {"a dot nearer than the near plane",
         Kind::Particle,
         false,
         nullptr,
         {},
         {},
         Vec3(0, 0, -3.9f),
         0.05f},
        {"a shadow at the bottom edge", Kind::Shadow, true, nullptr, {}, {}, Vec3(0, -1.55f, 0), 0.5f},
        {"a shadow off to the side", Kind::Shadow, false, nullptr, {}, {}, Vec3(3, -1, 0), 0.5f},
    };
    for (const Case& c : cases) {
        // All three lists are emptied so that the pixels and triangles of this frame come from the
        // current case alone.
        frame_.items.clear();
        frame_.particles.clear();
        frame_.shadows.clear();
        switch (c.kind) {
        case Kind::Item:
            frame_.items.push_back({assets_->meshes.find(c.mesh), c.model, c.material});
            break;
        case Kind::Particle:
            frame_.particles.push_back({c.position, c.size, Color{1, 1, 1, 1}, TextureHandle{}});
            break;
        case Kind::Shadow:
            // Full strength, so that even a thin visible rim differs from the background by more
            // than the tolerance.
            frame_.shadows.push_back({c.position, c.size, 1.0f});
            break;
        }
        render();
        bool coloured = false;
        for (int y = 0; y < kHeight && !coloured; ++y) {
            for (int x = 0; x < kWidth && !coloured; ++x) {
                coloured = !isBackground(at(x, y));
            }
        }
        // The first check proves by pixels that the case itself is set up correctly; the second
        // proves that the renderer's culling agrees. The second alone could pass for a case that
        // was described wrongly.
        EXPECT_EQ(coloured, c.shows) << c.what << ": the case is not what it says";
        EXPECT_EQ(renderer_->stats().triangles > 0, c.shows) << c.what;
    }
}

TEST_F(GlesRendererTest, ACameraWithATargetOfItsOwnShapeDrawsWhatItsOwnViewHolds) {
    // A wide picture (4:1) seen by a camera far off to the side, of the same boxes as the screen's:
    // a box at the side of that wide view is outside what the tall screen's shape would hold.
    TextureHandle wide;
    ASSERT_TRUE(assets_->textures.createRenderTarget(64, 16, &wide).ok());
    addSideCamera(wide);
    const MaterialHandle red = material("Red", MaterialKind::Unlit, Color{1, 0, 0, 1});
    const MaterialHandle screen = material("Screen", MaterialKind::Unlit, Color{1, 1, 1, 1});
    assets_->materials.get(screen)->setTexture("_MainTex", wide);
    // Shows the wide picture on a strip with the same 4:1 shape, placed above the red boxes.
    draw("box", screen, Vec3(0, 0.6f, 0), Vec3(0.8f, 0.2f, 0.2f));
    draw("box", red, Vec3(-0.4f, -0.6f, 0), Vec3(0.3f));
    // At depth 4 the wide view reaches 1.456 * 4 = 5.8 units to each side, so an offset of 4 is
    // inside. The screen's shape reaches only 0.82 and would cull this box. It also stands in the
    // list between two boxes with the same mesh and material that only the main camera sees, so
    // each camera must pick its own items out of that group.
    draw("box", red, Vec3(104, 0, 0), Vec3(0.5f)); // 2/3 of the way to the wide view's right edge
    draw("box", red, Vec3(0.4f, -0.6f, 0), Vec3(0.3f));
    render();
    const int seen = renderer_->stats().triangles;
    const CameraView& main = frame_.cameras[0].camera;
    EXPECT_GT(atWorld(main, Vec3(-0.4f, -0.6f, -0.15f)).r, 240);
    EXPECT_GT(atWorld(main, Vec3(0.4f, -0.6f, -0.15f)).r, 240);
    // The picture's right third holds the red box, its left end the yellow background.
    const Pixel right = atWorld(main, Vec3(0.4f * 2.0f / 3.0f, 0.6f, -0.1f));
    EXPECT_GT(right.r, 200);
    EXPECT_LT(right.g, 60) << "the wide camera drew its box";
    const Pixel left = atWorld(main, Vec3(-0.3f, 0.6f, -0.1f));
    EXPECT_GT(left.g, 200) << "yellow";

    // Item 2 is the box at x = 104, now moved to the middle of the wide view. An equal triangle
    // count shows that it was neither dropped nor drawn an extra time at the side.
    frame_.items[2].model = glm::scale(glm::translate(Mat4(1.0f), Vec3(100, 0, 0)), Vec3(0.5f));
    render();
    EXPECT_EQ(renderer_->stats().triangles, seen) << "seen in the middle as at the side";
}

// Calls the renderer directly instead of render(), so that reading pixels back and swapping are
// not counted. The scene mixes opaque and blended items, shadows, particles and quads so that each
// of these lists is exercised.
TEST_F(GlesRendererTest, SteadyFrameAllocatesNothing) {
    const MaterialHandle red = material("Red", MaterialKind::Lit, Color{1, 0, 0, 1});
    const MaterialHandle glass = material("Glass", MaterialKind::Transparent, Color{1, 1, 1, 0.5f});
    for (int i = 0; i < 30; ++i) {
        draw(i % 2 == 0 ? "box" : "torus", i % 3 == 0 ? glass : red, Vec3(0.1f * i - 1.5f, 0, 0.1f * i),
             Vec3(0.2f));
        frame_.shadows.push_back({Vec3(0.1f * i, -0.5f, 0), 0.2f, 0.3f});
        frame_.particles.push_back({Vec3(0, 0.05f * i, 0), 0.1f, Color{}, TextureHandle{}});
        frame_.interfaceQuads.push_back(
            {Vec2(3.0f * i, 10), Vec2(4, 4), 15.0f, Color{}, TextureHandle{}, Vec4(0, 0, 1, 1)});
    }
    renderer_->render(frame_, kWidth, kHeight); // the first frame uploads and sizes its lists
    // Created only after the first frame, so that frame's one-time allocations stay out of the
    // count.
    const AllocationCounter allocations;
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The time moves on so that the repeated frames are not identical in their input.
        frame_.time += 0.016f;
        renderer_->render(frame_, kWidth, kHeight);
    }
    EXPECT_EQ(allocations.count(), 0);
}

TEST_F(GlesRendererTest, APreparedFrameIsTheRenderedOneAndLeavesTheNextUnchanged) {
    // Every kind of draw, every kind of texture: pictures with and without mipmaps, a mirror's
    // target shown on a box, a blended glass, a shadow, particles and interface quads.
    const std::vector<uint8_t> checker = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    TextureHandle picture, mipmapped, mirror;
    ASSERT_TRUE(assets_->textures.create(2, 2, checker, &picture).ok());
    ASSERT_TRUE(assets_->textures.create(2, 2, checker, &mipmapped, true).ok());
    ASSERT_TRUE(assets_->textures.createRenderTarget(48, 48, &mirror).ok());
    CameraPass mirrorPass;
    // Placed behind the scene and turned by 180 degrees about y, so it looks back along -z at the
    // same objects the main camera sees from the front.
    mirrorPass.camera.position = Vec3(0, 0, 4);
    mirrorPass.camera.rotation = quatFromEuler(Vec3(0, 180, 0));
    mirrorPass.camera.fovYDegrees = 60.0f;
    mirrorPass.target = mirror;
    frame_.cameras.push_back(mirrorPass);
    const MaterialHandle pictured = material("Pictured", MaterialKind::Lit, Color{1, 1, 1, 1});
    assets_->materials.get(pictured)->setTexture("_MainTex", mipmapped);
    const MaterialHandle glass = material("MirrorGlass", MaterialKind::Unlit, Color{1, 1, 1, 1});
    assets_->materials.get(glass)->setTexture("_MainTex", mirror);
    draw("box", pictured, Vec3(-0.6f, 0, 0), Vec3(0.8f));
    draw("box", glass, Vec3(0.6f, 0.6f, 0), Vec3(0.6f));
    draw("sphere", material("Glass", MaterialKind::Transparent, Color{1, 1, 1, 0.5f}), Vec3(0, -0.6f, -1),
         Vec3(0.7f));
    frame_.shadows.push_back({Vec3(0, -0.5f, 0), 0.5f, 0.6f});
    frame_.particles.push_back({Vec3(0.3f, 0, -1), 0.4f, Color{1, 1, 1, 1}, picture});
    frame_.particles.push_back({Vec3(-0.3f, 0.3f, -1), 0.3f, Color{1, 1, 1, 1}, TextureHandle{}});
    frame_.interfaceQuads.push_back({Vec2(20, 20), Vec2(16, 16), 0.0f, Color{}, picture, Vec4(0, 0, 1, 1)});
    frame_.interfaceQuads.push_back({Vec2(0, 0), Vec2(6, 6), 0.0f, Color{0, 0, 0, 1}, {}, Vec4(0, 0, 1, 1)});

    render();
    // A copy, since both later reads overwrite image_.
    const RgbaImage rendered = image_;
    const int drawCalls = renderer_->stats().drawCalls;

    // After prepare() the readable picture must equal the rendered frame, and the statistics must
    // count that frame's draws alone. The render() that follows then checks that no GL state set
    // while preparing leaks into an ordinary frame.
    renderer_->prepare(frame_, kWidth, kHeight);
    ASSERT_TRUE(renderer_->readPixels(&image_).ok());
    window_->swap();
    EXPECT_TRUE(image_.pixels == rendered.pixels) << "the preparing draws coloured a pixel";
    EXPECT_EQ(renderer_->stats().drawCalls, drawCalls) << "the preparing draws are not the frame's";

    render();
    EXPECT_TRUE(image_.pixels == rendered.pixels)
        << "preparing left a state behind that the next frame shows";
}

// Covers both sorts of bad handle: empty ones, and ones with a number that nothing was stored
// under. Only the four items count as skipped; the particle and the quad with unknown textures do
// not add to that number, and the camera with an unknown target is left out of the camera count.
TEST_F(GlesRendererTest, BadHandlesAreSkippedNotDrawn) {
    const MaterialHandle red = material("Red", MaterialKind::Unlit, Color{1, 0, 0, 1});
    frame_.items.push_back({MeshHandle{}, Mat4(1.0f), red});
    frame_.items.push_back({MeshHandle{999}, Mat4(1.0f), red});
    frame_.items.push_back({assets_->meshes.find("box"), Mat4(1.0f), MaterialHandle{}});
    frame_.items.push_back({assets_->meshes.find("box"), Mat4(1.0f), MaterialHandle{999}});
    frame_.particles.push_back({Vec3(0), 0.5f, Color{1, 1, 1, 1}, TextureHandle{999}});
    frame_.interfaceQuads.push_back(
        {Vec2(10, 10), Vec2(5, 5), 0.0f, Color{}, TextureHandle{12345}, Vec4(0, 0, 1, 1)});
    CameraPass badTarget = mainCamera();
    badTarget.target = TextureHandle{4242};
    frame_.cameras.push_back(badTarget);
    render();
    EXPECT_EQ(renderer_->stats().skippedItems, 4);
    EXPECT_EQ(renderer_->stats().cameras, 1);
}

// A store in memory, as the data folder keeps programs between runs.
struct KeptPrograms {
    // std::less<> lets find() take the string_view key directly, without building a string for
    // each lookup.
    std::map<std::string, std::vector<uint8_t>, std::less<>> bytes;
    // Counts overwrites as well, which the size of the map cannot show.
    int writes = 0;
    // The returned functions hold a pointer to this object, so it must stay in place and outlive
    // the store and whatever still uses it.
    ProgramStore store() {
        ProgramStore store;
        store.read = [this](std::string_view madeFrom, std::vector<uint8_t>& out) {
            const auto found = bytes.find(madeFrom);
            if (found == bytes.end()) {
                return false;
            }
            out = found->second;
            return true;
        };
        store.write = [this](std::string_view madeFrom, std::span<const uint8_t> kept) {
            // The key and the bytes arrive as views, so both are copied. An existing entry under
            // the same key is replaced.
            bytes[std::string(madeFrom)].assign(kept.begin(), kept.end());
            ++writes;
        };
        return store;
    }
};

TEST_F(GlesRendererTest, ProgramsKeptByOneRendererDrawForTheNext) {
    KeptPrograms kept;
    std::unique_ptr<GlesRenderer> first;
    ASSERT_TRUE(GlesRenderer::create(*assets_, &first, kept.store()).ok());
    // Destroys the first renderer before the second is made, so the second can only get its
    // programs through the kept bytes or by compiling.
    first.reset();
    // One mesh program per mode, and the sprite programs for pictures and for round dots
    const auto programs = static_cast<size_t>(gles_shaders::kMeshModes) + 2;
    ASSERT_EQ(kept.bytes.size(), programs);
    ASSERT_TRUE(GlesRenderer::create(*assets_, &renderer_, kept.store()).ok());
    // An unchanged count means the second renderer wrote nothing new, so it took each program from
    // the store. The drawing below shows that programs loaded this way also work, for meshes as
    // well as for quads.
    EXPECT_EQ(kept.writes, static_cast<int>(programs));
    draw("box", material("Red", MaterialKind::Lit, Color{1, 0, 0, 1}), Vec3(0));
    frame_.interfaceQuads.push_back(
        {Vec2(10, 10), Vec2(8, 8), 0.0f, Color{0, 1, 0, 1}, {}, Vec4(0, 0, 1, 1)});
    render();
    const Pixel centre = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 90);
    EXPECT_GT(at(10, 10).g, 240);
    EXPECT_TRUE(isBackground(at(2, kHeight - 3)));
}

// Builds one program to get valid bytes, damages them in four ways, and expects each build to fall
// back to compiling and to replace the damaged entry.
TEST_F(GlesRendererTest, AKeptProgramTheDriverRefusesIsCompiledAndKeptAgain) {
    KeptPrograms kept;
    const std::string fragment = gles_shaders::withDefine(gles_shaders::kSpriteFragment, "ROUND", 0);
    {
        GlesProgram program;
        ASSERT_TRUE(
            program.build("sprite", gles_shaders::kSpriteVertex, fragment.c_str(), kept.store()).ok());
        EXPECT_FALSE(program.loadedKept());
    }
    ASSERT_EQ(kept.bytes.size(), 1u);
    const std::vector<uint8_t> good = kept.bytes.begin()->second;
    // One byte in the middle is changed while the length stays the same, so a check of the size
    // alone would not notice it.
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a;
    std::vector<uint8_t> otherFormat = good;
    // The format is kept in the first four bytes, ahead of the program itself; changing the first
    // byte names a different format. The last entry in the list keeps these four bytes and nothing
    // after them.
    otherFormat[0] ^= 0xff;
    const std::pair<const char*, std::vector<uint8_t>> damaged[] = {
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 3))},
        {"a byte changed", flipped},
        {"another format", otherFormat},
        {"the format alone", std::vector<uint8_t>(good.begin(), good.begin() + 4)},
    };
    for (const auto& [what, bytes] : damaged) {
        // The store has a single entry, so begin() is the one this shader pair looks up. Each
        // round overwrites it, including the good bytes that the round before put back.
        kept.bytes.begin()->second = bytes;
        GlesProgram program;
        const Status built =
            program.build("sprite", gles_shaders::kSpriteVertex, fragment.c_str(), kept.store());
        ASSERT_TRUE(built.ok()) << what << ": " << built.error;
        EXPECT_FALSE(program.loadedKept()) << what;
        // GL gives -1 for a uniform it does not know, so this shows that the program is really
        // linked and not just reported as ok.
        EXPECT_NE(program.uniform("uViewProjection"), -1) << what;
        // A binary the driver refuses can raise a GL error. It must have been consumed during the
        // build, or the next glGetError() elsewhere would report it for an unrelated call.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << what;
        // Kept anew, so the next start loads it
        GlesProgram next;
        ASSERT_TRUE(next.build("sprite", gles_shaders::kSpriteVertex, fragment.c_str(), kept.store()).ok());
        EXPECT_TRUE(next.loadedKept()) << what;
    }
}

// Checks the image's size, the file's signature and the texts of two failures.
TEST_F(GlesRendererTest, ScreenshotWritesAPng) {
    draw("roundedBox", material("Red", MaterialKind::Lit, Color{1, 0, 0, 1}), Vec3(0));
    render();
    EXPECT_EQ(image_.width, kWidth);
    EXPECT_EQ(image_.height, kHeight);
    const std::string path = testing::TempDir() + "render_screenshot.png";
    const Status written = PngWriter::write(path, image_);
    ASSERT_TRUE(written.ok()) << written.error;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    // A PNG file starts with a non-text byte followed by the letters PNG, so the letters are at
    // positions 1 to 3.
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');
    std::filesystem::remove(path);

    // A folder that is not there, and a device that is always full
    const std::pair<const char*, const char*> refusals[] = {
        {"/no/such/folder/shot.png", "cannot write /no/such/folder/shot.png (No such file or directory)"},
        {"/dev/full", "cannot write /dev/full (No space left on device): free some space"},
    };
    for (const auto& [target, message] : refusals) {
        // Looks for the message as a part of the error, so text around it is allowed.
        EXPECT_NE(PngWriter::write(target, image_).error.find(message), std::string::npos) << target;
    }
}

} // namespace
} // namespace sq
