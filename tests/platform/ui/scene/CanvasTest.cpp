// Canvases: scaling to the screen, anchors, screen and camera placement, drawing order.
#include "tests/platform/ui/scene/UiFixture.h"

#include <cmath>

namespace sq {
namespace {

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScaleFactorMixesWidthAndHeight) {
    const struct {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{1080, 2400}, 0.0f, 1.0f},
        {{0, 0}, 0.5f, 1.0f},
    };
    Canvas canvas;
    for (const auto& c : cases) {
        canvas.match = c.match;
        EXPECT_NEAR(canvas.scaleFactor(c.screen), c.scale, 1e-5f) << c.screen.x << " x " << c.screen.y;
    }
}

TEST_F(CanvasTest, ScreenCanvasIgnoresItsPositionAndAnchorsFollowTheScreen) {
    loadPopup();
    frames();
    EXPECT_EQ(at("/Hud").position(), Vec3(540, 960, 0)) << "the root's own position is ignored";
    // Title hangs from the top centre, 40 px down, its top edge at the anchor
    EXPECT_NEAR(ui_->screenCentre(at("/Hud/Title")).x, 540.0f, 1e-3f);
    EXPECT_NEAR(ui_->screenCentre(at("/Hud/Title")).y, 1920.0f - 40.0f - 60.0f, 1e-3f);

    // Half the pixels: everything halves, the title stays at the top
    engine_.input().setScreenSize({540, 960});
    frames();
    EXPECT_EQ(at("/Hud").localScale(), Vec3(0.5f));
    EXPECT_NEAR(ui_->screenCentre(at("/Hud/Title")).y, 960.0f - 50.0f, 1e-3f);
    // A taller screen: the canvas grows taller, so the title moves up with the top edge
    engine_.input().setScreenSize({1080, 2400});
    frames();
    const float scale = at("/Hud").localScale().x;
    EXPECT_NEAR(ui_->screenCentre(at("/Hud/Title")).y, 2400.0f - 100.0f * scale, 1e-2f);
    EXPECT_NEAR(ui_->screenCentre(at("/Hud/Popup/Ok")).y, 1200.0f - 150.0f * scale, 1e-2f);
}

TEST_F(CanvasTest, AnchorsPivotsAndOffsetsPlaceElements) {
    const struct {
        Vec2 anchor;
        Vec2 pivot;
        Vec2 offset;
        Vec2 centre; // on the 1080 x 1920 screen, for a 200 x 100 element
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 960}}, {{0, 0}, {0, 0}, {0, 0}, {100, 50}},
        {{1, 1}, {1, 1}, {-20, -30}, {960, 1840}},        {{1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 960}},
        {{0.5f, 0}, {0.5f, 0}, {0, 120}, {540, 170}},
    };
    const SceneObject canvas = makeCanvas();
    for (const auto& c : cases) {
        Image* image = element<Image>("Element", canvas, {200, 100});
        UIRect* rect = image->object().getComponent<UIRect>();
        rect->anchor = c.anchor;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.offset;
        rect->place();
        EXPECT_NEAR(glm::length(ui_->screenCentre(image->object()) - c.centre), 0.0f, 1e-3f)
            << c.anchor.x << ", " << c.anchor.y;
    }
}

// A panel that starts inactive is placed with its canvas before its elements' create hooks run;
// opening it must not add the anchored offset a second time
TEST_F(CanvasTest, ElementsOfAPanelOpenedLaterSitAtTheirOffsetOnce) {
    const SceneObject canvas = makeCanvas();
    SceneObject panel = scene().createObject("Panel", canvas);
    panel.setActive(false);
    const SceneObject close = scene().createObject("Close", panel);
    auto* rect = scene().addComponent<UIRect>(close, cls("UIRect"));
    rect->size = {100, 100};
    rect->anchoredPosition = {300, 0};
    scene().addComponent(close, cls("Image"));
    frames();
    panel.setActive(true);
    frames();
    EXPECT_NEAR(ui_->screenCentre(close).x, 540.0f + 300.0f, 1e-3f);
}

TEST_F(CanvasTest, ScreenElementWorldXIsInPixels) {
    const SceneObject canvas = makeCanvas();
    Image* check = element<Image>("Check", canvas, {200, 200});
    frames();
    SceneObject object = check->object();
    object.setPosition({-500.0f, 960.0f, 0.0f});
    EXPECT_NEAR(ui_->screenCentre(object).x, -500.0f, 1e-3f) << "off screen to the left";
    const std::vector<InterfaceQuad>& quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].center.x, -500.0f, 1e-3f);
    EXPECT_NEAR(quads[0].size.x, 200.0f, 1e-3f);
}

TEST_F(CanvasTest, CameraCanvasSitsInFrontOfTheMainCamera) {
    SceneObject camera = scene().createObject("Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0, 1, -10});
    scene().addComponent(camera, cls("Camera"));
    SceneObject root = makeCanvas("Popup");
    root.getComponent<Canvas>()->renderMode = CanvasRenderMode::Camera;
    Image* card = element<Image>("Card", root, {400, 300});
    frames();
    EXPECT_NEAR(glm::length(root.position() - Vec3(0, 1, -5)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(ui_->screenCentre(card->object()) - Vec2(540, 960)), 0.0f, 0.5f);

    // The whole reference height fills the view: 400 px of 1920 is 400 px on screen
    const std::vector<InterfaceQuad>& quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].size.x, 400.0f, 0.5f);

    // World x is in world units: 2.5 to the left is off screen
    SceneObject object = card->object();
    object.setPosition({-2.5f, 1.0f, -5.0f});
    EXPECT_LT(ui_->screenCentre(object).x, 0.0f);
}

TEST_F(CanvasTest, DrawingFollowsSortingOrderThenHierarchy) {
    const SceneObject front = makeCanvas("Front");
    front.getComponent<Canvas>()->sortingOrder = 1;
    element<Image>("Red", front, {10, 10})->setColor({1, 0, 0, 1});
    const SceneObject back = makeCanvas("Back");
    Image* green = element<Image>("Green", back, {10, 10});
    green->setColor({0, 1, 0, 1});
    element<Image>("Blue", green->object(), {10, 10})->setColor({0, 0, 1, 1});
    SceneObject hidden = scene().createObject("Hidden", back);
    element<Image>("Grey", hidden, {10, 10});
    hidden.setActive(false);
    frames();
    const std::vector<InterfaceQuad>& quads = draw();
    ASSERT_EQ(quads.size(), 3u) << "inactive objects draw nothing";
    EXPECT_EQ(quads[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(quads[1].color, (Color{0, 0, 1, 1})) << "a child over its parent";
    EXPECT_EQ(quads[2].color, (Color{1, 0, 0, 1})) << "a higher sorting order over both";
}

TEST_F(CanvasTest, TurnedAndScaledElementsDrawAndTakePressesWhereTheyShow) {
    const SceneObject canvas = makeCanvas();
    Image* bar = element<Image>("Bar", canvas, {400, 100});
    auto* button = scene().addComponent<Button>(bar->object(), cls("Button"));
    SceneObject object = bar->object();
    object.setLocalEulerAngles({0, 0, 90});
    frames();
    const std::vector<InterfaceQuad>& quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(std::abs(quads[0].rotationDegrees), 90.0f, 1e-3f);
    EXPECT_NEAR(quads[0].size.x, 400.0f, 1e-3f);

    // Standing on end, the bar reaches 150 px above the centre, which it would not lying down
    pointer(InputEvent::Kind::PointerDown, {540, 1110});
    frames();
    EXPECT_TRUE(button->pressed());
    pointer(InputEvent::Kind::PointerUp, {540, 1110});
    frames();

    object.setLocalEulerAngles({0, 0, 0});
    object.setLocalScale({2, 2, 1});
    EXPECT_EQ(draw().front().size, Vec2(800, 200));
}

TEST_F(CanvasTest, WorldCanvasIsSeenThroughTheMainCamera) {
    SceneObject camera = scene().createObject("Camera");
    camera.setTag("MainCamera");
    camera.setPosition({0, 0, -10});
    scene().addComponent(camera, cls("Camera"));
    SceneObject root = makeCanvas("Sign");
    root.getComponent<Canvas>()->renderMode = CanvasRenderMode::World;
    root.setPosition({0, 0, 0});
    root.setLocalScale(Vec3{0.01f});
    Image* board = element<Image>("Board", root, {100, 100});
    frames();
    EXPECT_EQ(root.position(), Vec3(0, 0, 0)) << "a world canvas stays where it is";
    EXPECT_NEAR(glm::length(ui_->screenCentre(board->object()) - Vec2(540, 960)), 0.0f, 0.5f);
    // One world unit ten units away: the view is 2 * 10 * tan(30 degrees) units tall
    const float pixelsPerUnit = 1920.0f / (20.0f * std::tan(glm::radians(30.0f)));
    EXPECT_NEAR(draw().front().size.y, pixelsPerUnit, 0.5f);
}

} // namespace
} // namespace sq
