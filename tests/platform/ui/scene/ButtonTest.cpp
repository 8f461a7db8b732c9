// Buttons: a press and a release on the same button call its operations in order.
#include "platform/driver/Driver.h"
#include "platform/driver/ScreenProjection.h"
#include "tests/platform/ui/scene/UiFixture.h"

#include <algorithm>
#include <cmath>

namespace sq {
namespace {

using Lines = std::vector<std::string>;

class ButtonTest : public UiFixture {
protected:
    // The tap point is asked of the interface once the popup is loaded and frames have run, so the
    // tests press where the button really is. The ASSERT stops a test whose button cannot be
    // reached before it uses the point.
    void SetUp() override {
        loadPopup();
        frames();
        const std::optional<Vec2> point = ui_->tapPointForButton(at("/Hud/Popup/Ok"));
        ASSERT_TRUE(point.has_value());
        okCentre_ = *point;
    }
    Vec2 okCentre_{0.0f};
    // This point misses the button, whose 400 px card is centred on x = 540 and so begins at x =
    // 340.
    const Vec2 outside_{100.0f, 100.0f};
};

TEST_F(ButtonTest, TapCallsTheOperationsInOrder) {
    // The button sits 150 px below the centre of the 1080 x 1920 screen: 960 - 150 = 810, with y
    // growing upwards.
    EXPECT_NEAR(glm::length(okCentre_ - Vec2(540, 810)), 0.0f, 1e-3f);
    tap(okCentre_);
    EXPECT_EQ(ClickCounter::journal(), (Lines{"Count", "Twice"}));
}

TEST_F(ButtonTest, PressedLookLastsUntilTheRelease) {
    const SceneObject ok = at("/Hud/Popup/Ok");
    pointer(InputEvent::Kind::PointerDown, okCentre_);
    frames();
    EXPECT_NEAR(ok.localScale().x, 0.94f, 1e-6f);
    // The card and its label both darken; the panel behind does not
    const std::vector<InterfaceQuad>& quads = draw();
    // Quads carry no object name here, so they are picked out by width: 700 is the panel and 400 *
    // 0.94 = 376 the card while it is pressed. The search may return end(), hence the assertions
    // before the results are dereferenced.
    const auto sized = [&](float width) {
        return std::find_if(quads.begin(), quads.end(),
                            [&](const InterfaceQuad& q) { return std::abs(q.size.x - width) < 0.01f; });
    };
    ASSERT_NE(sized(700.0f), quads.end());
    ASSERT_NE(sized(400.0f * 0.94f), quads.end());
    EXPECT_EQ(sized(700.0f)->color, (Color{1, 1, 1, 1}));
    EXPECT_NEAR(sized(400.0f * 0.94f)->color.r, 0.85f, 1e-6f);
    EXPECT_NEAR(quads.back().color.r, 0.85f, 1e-6f) << "the last glyph of CONTINUE";
    EXPECT_TRUE(ClickCounter::journal().empty()) << "a press alone clicks nothing";

    pointer(InputEvent::Kind::PointerUp, okCentre_);
    frames();
    EXPECT_EQ(ok.localScale(), Vec3(1.0f));
    // One click makes two entries, since the button calls both Count and Twice.
    EXPECT_EQ(ClickCounter::journal().size(), 2u);
}

// NEXT_PRESS: a press that begins in the frame of the release, after it (a quick second tap), on
// the button or elsewhere; CALLS are counted after that frame, CALLS_AFTER_NEXT once the second
// press is let go where it began.
TEST_F(ButtonTest, OnlyAPressAndAReleaseOnTheButtonClick) {
    enum class Next { None, OnButton, Elsewhere };
    // The expected calls are 0 or 2 because a click runs both operations.
    const struct {
        const char* name;
        bool pressOnButton;
        bool releaseOnButton;
        bool sameFrame;
        bool interactable;
        Next nextPress;
        size_t calls;
        size_t callsAfterNext;
    } cases[] = {
        {"press and release on it", true, true, false, true, Next::None, 2, 2},
        {"both in one frame", true, true, true, true, Next::None, 2, 2},
        {"dragged off before the release", true, false, false, true, Next::None, 0, 0},
        {"pressed elsewhere, released on it", false, true, false, true, Next::None, 0, 0},
        {"not interactable", true, true, false, false, Next::None, 0, 0},
        {"released on it as the next press begins elsewhere", true, true, false, true, Next::Elsewhere, 2, 2},
        {"released elsewhere as the next press begins on it", false, false, false, true, Next::OnButton, 0,
         2},
    };
    // The same whether the frames are built or, as in the game's headless runs, not
    RenderSystem& renderer = *engine_.facility<RenderSystem>();
    for (const bool built : {true, false}) {
        // A pass with building off must leave the renderer's frame time at the value saved here,
        // while a pass with it on must move it. The last check in the loop uses this to prove that
        // each pass ran in the mode it claims.
        renderer.setBuildsHeadlessFrames(built);
        const float builtAt = renderer.frame().time;
        for (const auto& c : cases) {
            // The journal and the scene outlive each case, so both are reset: without the clear, a
            // second click would count 4 instead of 2, and the case that is not interactable would
            // disable those after it.
            ClickCounter::journal().clear();
            at("/Hud/Popup/Ok").getComponent<Button>()->setInteractable(c.interactable);
            pointer(InputEvent::Kind::PointerDown, c.pressOnButton ? okCentre_ : outside_);
            // Skipping the frames here makes the press and the release arrive together in one
            // frame.
            if (!c.sameFrame)
                frames();
            pointer(InputEvent::Kind::PointerUp, c.releaseOnButton ? okCentre_ : outside_);
            const Vec2 next = c.nextPress == Next::OnButton ? okCentre_ : outside_;
            if (c.nextPress != Next::None)
                pointer(InputEvent::Kind::PointerDown, next);
            // The release and the next press are handled in the same frame, so the release must be
            // judged against the first press and not the new one. In the last case that gives 0
            // calls now, then 2 once the second press is let go on the button.
            frames();
            EXPECT_EQ(ClickCounter::journal().size(), c.calls)
                << c.name << (built ? "" : ", frames not built");
            if (c.nextPress != Next::None) {
                pointer(InputEvent::Kind::PointerUp, next);
                frames();
                EXPECT_EQ(ClickCounter::journal().size(), c.callsAfterNext)
                    << c.name << (built ? "" : ", frames not built");
            }
            EXPECT_EQ(at("/Hud/Popup/Ok").localScale(), Vec3(1.0f)) << c.name;
            EXPECT_EQ(renderer.frame().time == builtAt, !built) << c.name;
        }
    }
}

TEST_F(ButtonTest, ACoveredButtonNamesWhatCoversIt) {
    // The cover is centred on the button but is only 300 px wide against 400, so the button's
    // sides still show. What lies over the centre decides the answer, and a tap there goes to the
    // cover.
    element<Panel>("Cover", at("/Hud/Popup"), {300, 300}, {0, -150});
    frames();
    std::string why;
    EXPECT_FALSE(ui_->tapPointForButton(at("/Hud/Popup/Ok"), &why).has_value());
    EXPECT_NE(why.find("covered at its centre by /Hud/Popup/Cover"), std::string::npos) << why;
    tap(okCentre_);
    EXPECT_TRUE(ClickCounter::journal().empty());

    EXPECT_FALSE(ui_->tapPointForButton(at("/Counter"), &why).has_value());
    EXPECT_NE(why.find("/Counter has no Button"), std::string::npos) << why;
}

TEST_F(ButtonTest, TheDriverNamesACoveredButtonOnce) {
    element<Panel>("Cover", at("/Hud/Popup"), {300, 300}, {0, -150});
    frames();
    Driver driver(engine_, "test");
    const nlohmann::json answer =
        nlohmann::json::parse(driver.handle(R"({"op": "tap_point", "object": "/Hud/Popup/Ok"})"));
    EXPECT_FALSE(answer["ok"].get<bool>());
    // Comparing the whole message, rather than searching in it, catches the button's path being
    // added a second time by the driver.
    EXPECT_EQ(answer["error"], "/Hud/Popup/Ok is covered at its centre by /Hud/Popup/Cover");
}

TEST_F(ButtonTest, TheDriverAsksTheInterfaceAboutItsElements) {
    const ScreenProjection* projection = engine_.facility<ScreenProjection>();
    ASSERT_NE(projection, nullptr);
    Vec2 point;
    ASSERT_TRUE(projection->tapPoint(at("/Hud/Popup/Ok"), point).ok());
    EXPECT_EQ(point, okCentre_);
    Vec3 screen;
    ASSERT_TRUE(projection->project(at("/Hud/Title"), screen));
    // The title's top edge is 40 px below the top of the screen and its centre another 60 px down:
    // 1920 - 40 - 60 = 1820.
    EXPECT_NEAR(screen.y, 1820.0f, 1e-3f);
    const Status panel = projection->tapPoint(at("/Hud/Popup"), point);
    EXPECT_NE(panel.error.find("/Hud/Popup has no Button"), std::string::npos) << panel.error;
    EXPECT_FALSE(projection->project(at("/Counter"), screen)) << "not an element, and no camera";
}

TEST_F(ButtonTest, AnOperationNothingHasIsReportedNotCalled) {
    // The two failures differ: the first object exists but has no operation of that name, the
    // second is an empty object. Both make call() return false.
    const BoundOperation missing{at("/Counter"), "Nope"};
    EXPECT_FALSE(missing.call());
    const BoundOperation gone{SceneObject{}, "Count"};
    EXPECT_FALSE(gone.call());
    EXPECT_TRUE(ClickCounter::journal().empty());
}

} // namespace
} // namespace sq
