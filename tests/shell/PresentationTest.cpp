// The customer, the speech cloud, the popups and the interface motions, on copies of the stand-in
// templates made the way a level controller makes them.
#include "ShellFixture.h"
#include "platform/animation/scene/Animator.h"
#include "platform/core/Euler.h"
#include "platform/ui/scene/Image.h"
#include "platform/ui/scene/Label.h"
#include "shell/Character.h"
#include "shell/Cloud.h"
#include "shell/FPSDisplay.h"
#include "shell/FadeScreen.h"
#include "shell/Motion.h"

#include <gmock/gmock.h>
#include <set>

namespace sq::test {
namespace {

using ::testing::Contains;
using ::testing::UnorderedElementsAre;

// Copies a template into a running headless scene, sets flags on its component, runs a counted
// number of frames and then checks transforms, label text, running tweens or trace events.
// Start-up flags are set between the copy and the next frame, so the component already has them in
// its first frame. Time is counted in frames: at 60 a second 30 frames are half a second, and the
// frame in which a copy starts comes on top of any delay. Tests that need scene objects with no
// frames behind them open the scene again.
constexpr int kShellScene = 9;

class PresentationTest : public ShellFixture {
protected:
    // The extra frame lets the scene's own objects run once before a test adds its copies. It also
    // advances their timers, which is why the fade and FPS tests reopen the scene.
    PresentationTest() {
        open(kShellScene);
        frames(1);
    }
    // Runs no frame itself, so the caller can still set flags before the copy's first one. The
    // copy carries the template's name with "(Clone)" added, which is what trace and name lookups
    // must use.
    SceneObject copy(const char* templateName, Vec3 at = Vec3(0.0f)) {
        return engine->content().instantiate(scene(), TemplateRef{templateName}, at, kIdentity);
    }
    // The object must hold the Label itself, since the pointer is not checked; for a cloud that is
    // its "Text" child, not the root.
    std::string labelOf(SceneObject object) { return object.getComponent<Label>()->text(); }
};

TEST_F(PresentationTest, AskingCustomerStandsSpeakingWithItsAnimationSet) {
    SceneObject figure = copy("TestCustomer");
    figure.getComponent<Character>()->startFlag = true;
    frames(1);
    const Vec3 at = figure.position();
    EXPECT_NEAR(at.x, 1.4f, 1e-5f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    EXPECT_NEAR(at.z, -2.6f, 1e-5f);
    EXPECT_NEAR(figure.localEulerAngles().y, 200.0f, 1e-3f); // -160 read back in [0, 360)
    // Faces are switched by scale, one for shown and zero for hidden. The scene-wide lookup by
    // name is enough here because a single customer stands in the scene.
    EXPECT_EQ(find("FaceSpeak").localScale(), Vec3(1.0f));
    EXPECT_EQ(find("FaceHappy").localScale(), Vec3(0.0f));
    EXPECT_EQ(figure.getComponent<Animator>()->animationSet.name, "MikeStart");
}

TEST_F(PresentationTest, ClosingAndHappyCustomersTakeTheLaterFlagsPlacing) {
    SceneObject closing = copy("TestCustomer");
    closing.getComponent<Character>()->end = true;
    frames(1);
    EXPECT_NEAR(closing.position().x, 8.5f, 1e-5f);
    EXPECT_NEAR(closing.position().z, 0.5f, 1e-5f);
    EXPECT_NEAR(closing.localScale().x, 1.1f, 1e-6f);
    EXPECT_EQ(closing.getComponent<Animator>()->animationSet.name, "MikeEnd");
    EXPECT_EQ(find("FaceHappy").localScale(), Vec3(1.0f));
    scene().destroy(closing);
    frames(1);

    // start and happy together: placed as asking, but the happy set and the turn to 200
    SceneObject both = copy("TestCustomer");
    both.getComponent<Character>()->startFlag = true;
    both.getComponent<Character>()->happy = true;
    frames(1);
    EXPECT_EQ(both.getComponent<Animator>()->animationSet.name, "MikeHappy");
    EXPECT_NEAR(both.position().x, 1.4f, 1e-5f);
    // The turn is animated, unlike the placing, so it gets 40 frames, two thirds of a second, to
    // finish before the angle is read.
    frames(40);
    EXPECT_NEAR(both.localEulerAngles().y, 200.0f, 1e-2f);
}

// A pleased customer placed while the asking one still stands shows its own happy face; the asking
// one keeps speaking, and neither figure's faces are switched by the other.
TEST_F(PresentationTest, EachFigureShowsItsOwnFaces) {
    SceneObject asking = copy("TestCustomer");
    asking.getComponent<Character>()->startFlag = true;
    frames(1);
    SceneObject pleased = copy("TestCustomer", Vec3(2.0f, 0.0f, 1.0f));
    pleased.getComponent<Character>()->happy = true;
    frames(1);
    // Looked up by path from the figure: with two copies standing, a scene-wide search for
    // "FaceHappy" could return the other one's face.
    EXPECT_EQ(pleased.find("Head/FaceHappy").localScale(), Vec3(1.0f)) << "the pleased figure smiles";
    EXPECT_EQ(pleased.find("Head/FaceSpeak").localScale(), Vec3(0.0f));
    EXPECT_EQ(asking.find("Head/FaceSpeak").localScale(), Vec3(1.0f)) << "the asking figure still speaks";
    EXPECT_EQ(asking.find("Head/FaceHappy").localScale(), Vec3(0.0f)) << "its happy face was not taken";

    // The asking one leaving switches its own faces only
    asking.getComponent<Character>()->leave = true;
    frames(1);
    EXPECT_EQ(asking.find("Head/FaceSpeak").localScale(), Vec3(0.0f));
    EXPECT_EQ(asking.find("Head/FaceHappy").localScale(), Vec3(1.0f));
    EXPECT_EQ(pleased.find("Head/FaceSpeak").localScale(), Vec3(0.0f));
    EXPECT_EQ(pleased.find("Head/FaceHappy").localScale(), Vec3(1.0f));
}

TEST_F(PresentationTest, LeavingCustomerTriggersOnceTurnsAwayAndIsGoneThreeSecondsLater) {
    SceneObject figure = copy("TestCustomer");
    Character& character = *figure.getComponent<Character>();
    character.startFlag = true;
    frames(10);
    // Drops the clips recorded while the figure was arriving, so the walk count below covers only
    // what follows the leave flag.
    events.clear();
    character.leave = true;
    // The flag is first seen in the next frame, so the three seconds count from there: 180 frames
    // at 60 a second.
    const long left = frame() + 1;
    frames(1);
    EXPECT_EQ(find("FaceSpeak").localScale(), Vec3(0.0f));
    EXPECT_EQ(find("FaceHappy").localScale(), Vec3(1.0f));

    ASSERT_TRUE(runUntil([&] { return !figure.valid(); }, 400));
    // A missing destroy event makes frameOf return -1, which gives a negative difference and fails
    // here too.
    EXPECT_EQ(frameOf("destroy", "name", "TestCustomer(Clone)") - left, 180);
    // The trigger moved the animator on once: one walk clip
    int walks = 0;
    for (const nlohmann::json& e : eventsOf("clip")) {
        walks += e["clip"] == "MikeWalk" ? 1 : 0;
    }
    EXPECT_EQ(walks, 1);
}

TEST_F(PresentationTest, TheTurnAwayEndsFacingAwayBeforeTheFigureGoes) {
    SceneObject figure = copy("TestCustomer");
    figure.getComponent<Character>()->startFlag = true;
    frames(1);
    figure.getComponent<Character>()->leave = true;
    // These 150 frames stop 30 short of the removal at 180, so the figure is still there to be
    // measured.
    frames(60 * 2 + 30); // 2.5 s: the last turn (to 80, 1 s) has ended
    ASSERT_TRUE(figure.valid());
    EXPECT_NEAR(figure.localEulerAngles().y, 80.0f, 0.5f);
}

TEST_F(PresentationTest, LeaveWithoutStartDoesNothing) {
    SceneObject figure = copy("TestCustomer");
    frames(1);
    // The first frame has already passed without startFlag. The 400 frames that follow are well
    // beyond the 180 after which a started customer would be gone.
    figure.getComponent<Character>()->leave = true;
    frames(400);
    EXPECT_TRUE(figure.valid());
    EXPECT_EQ(find("FaceSpeak").localScale(), Vec3(0.0f));
    EXPECT_NEAR(figure.localEulerAngles().y, 0.0f, 1e-4f);
}

TEST_F(PresentationTest, CloudWritesTheRequestOfItsMiniGame) {
    // The first mini-game's five requests all come up over many clouds
    std::set<std::string> seen;
    // The requests are drawn at random, but the fixture seeds the generator with 7, so the same 60
    // draws come up on each run.
    for (int i = 0; i < 60; ++i) {
        SceneObject cloud = copy("TestCloud");
        cloud.find("Text").getComponent<Cloud>()->mg1 = true;
        frames(1);
        seen.insert(labelOf(cloud.find("Text")));
        scene().destroy(cloud);
    }
    EXPECT_THAT(seen, UnorderedElementsAre("PLEASE HELP ME WASH IT!", "THIS IS DIRTY. I NEED A FAVOUR!",
                                           "I WONDER IF YOU COULD HELP ME WITH IT?",
                                           "GIVE ME A HAND WITH THIS, WILL YOU?",
                                           "HAVE NO IDEA HOW TO WASH IT..."));

    // Flags are numbered from 1, as in mg1 to mg6. The pair {2, 5} shows that the higher flag
    // wins, and the empty list that the template's own text stays when no flag is set.
    struct Case {
        std::vector<int> flags;
        const char* text;
    };
    const Case cases[] = {{{2}, "OMG! IT'S SO DIRTY!"},  {{3}, "ORGANIZE THEM!"},
                          {{4}, "PIPE IS BROKEN!"},      {{5}, "SAVE THE DUCK!"},
                          {{6}, "PLS DUST THE MIRROR!"}, {{2, 5}, "SAVE THE DUCK!"},
                          {{}, "TEMPLATE TEXT"}};
    for (const Case& c : cases) {
        SceneObject cloud = copy("TestCloud");
        Cloud& component = *cloud.find("Text").getComponent<Cloud>();
        // Maps a flag number to its member, so 5 picks index 4, which is mg5. The pointers reach
        // into this cloud's component and are rebuilt for each case because the cloud is destroyed
        // at the end of it.
        bool* flags[] = {&component.mg1, &component.mg2, &component.mg3,
                         &component.mg4, &component.mg5, &component.mg6};
        for (const int flag : c.flags) {
            *flags[flag - 1] = true;
        }
        frames(1);
        EXPECT_EQ(labelOf(cloud.find("Text")), c.text);
        scene().destroy(cloud);
    }
}

TEST_F(PresentationTest, CheckMarkNamesTheFinishedJob) {
    const std::pair<int, const char*> cases[] = {{1, "Laundry"},     {2, "Wash Mirror"}, {4, "Wash Mirror"},
                                                 {6, "Wash Mirror"}, {7, "Well done"},   {0, "Well done"}};
    for (const auto& [game, text] : cases) {
        // The game number is a static shared by all check marks, so it must be set before the
        // frame in which this copy starts. Games 2, 4 and 6 share one text, while 7 and 0 get the
        // general one.
        Achievement::gameID = game;
        SceneObject check = copy("TestCheck");
        frames(1);
        EXPECT_EQ(labelOf(check), text) << "gameID " << game;
    }
}

TEST_F(PresentationTest, PraisePopupPicksEachWordAndGrowsThenShrinks) {
    std::set<std::string> words;
    for (int i = 0; i < 30; ++i) {
        SceneObject popup = copy("TestWhoop");
        frames(1);
        words.insert(labelOf(popup));
        scene().destroy(popup);
    }
    EXPECT_THAT(words, UnorderedElementsAre("EXCELLENT!", "PERFECT!", "AWESOME!"));

    // Scale variant: from nothing after 0.25 s over 0.5 s, away after 2 s over 0.5 s
    SceneObject popup = copy("TestWhoop");
    frames(1);
    EXPECT_EQ(popup.localScale(), Vec3(0.0f));
    // 16 frames in total: the start frame plus the 15 of the 0.25 s delay, so growth is only about
    // to show.
    frames(15);
    EXPECT_EQ(popup.localScale(), Vec3(0.0f));
    // 46 frames in total, which is 1 + 15 + 30: the growth has just ended.
    frames(30);
    EXPECT_NEAR(popup.localScale().x, 1.0f, 1e-5f);
    // Brings the total to 120, the last frame before the shrink can begin, to show that the full
    // size is held until then.
    frames(120 - 46);
    EXPECT_NEAR(popup.localScale().x, 1.0f, 1e-5f);
    // 151 frames in total, which is 1 + 120 + 30: the shrink has run its whole half second.
    frames(31);
    EXPECT_NEAR(popup.localScale().x, 0.0f, 1e-5f);
}

TEST_F(PresentationTest, MotionWithNoFlagStaysStillAndShakeTremblesEveryFrame) {
    // Motion is added by its registered name to bare objects, so no template can supply a flag or
    // a starting position.
    const ComponentClass& motionClass = *ComponentRegistry::global().find("Motion");
    SceneObject still = scene().createObject("Still");
    scene().addComponent(still, motionClass);
    SceneObject shaking = scene().createObject("Shaking");
    shaking.setLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
    static_cast<Motion*>(scene().addComponent(shaking, motionClass))->shake = true;

    Tweens& tweens = *engine->facility<Tweens>();
    bool moved = false;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        EXPECT_EQ(still.localPosition(), Vec3(0.0f));
        EXPECT_FALSE(tweens.isRunning(still, TweenChannel::MoveX));
        EXPECT_FALSE(tweens.isRunning(still, TweenChannel::ScaleTo));
        // Checked after each frame, so a shake that ended and was not renewed at once would show
        // up as a gap.
        EXPECT_TRUE(tweens.isRunning(shaking, TweenChannel::ShakePosition)) << "frame " << i;
        const Vec3 offset = shaking.localPosition() - Vec3(1.0f, 2.0f, 3.0f);
        // The offset is measured from the original position, so shakes that left a small drift
        // behind would in time break this limit. Depth must not change at all, hence the exact
        // comparison for z.
        EXPECT_LE(std::abs(offset.x), 0.02f + 1e-6f);
        EXPECT_LE(std::abs(offset.y), 0.02f + 1e-6f);
        EXPECT_EQ(offset.z, 0.0f);
        // The limits above would also hold for an object that never moved, so at least one real
        // displacement is required.
        moved = moved || offset != Vec3(0.0f);
    }
    EXPECT_TRUE(moved);
}

TEST_F(PresentationTest, CheckMarkSlidesInFromTheLeft) {
    SceneObject check = copy("TestCheck", Vec3(0.0f));
    frames(1);
    EXPECT_EQ(check.position().x, -500.0f); // placed at the start of its entrance at its start
    frames(30);
    EXPECT_NEAR(check.position().x, 0.0f, 1e-3f);
}

TEST_F(PresentationTest, DestroyRemovesTheCopyItsTimeAfterItsStart) {
    copy("TestConfettiPraise");
    const long created = frame();
    ASSERT_TRUE(runUntil([this] { return !find("TestConfettiPraise(Clone)").valid(); }, 300));
    // One frame for the start and 120 for the two seconds after it; the count begins before the
    // copy has run at all.
    EXPECT_EQ(frameOf("destroy", "name", "TestConfettiPraise(Clone)") - created, 1 + 120);
}

TEST_F(PresentationTest, FadeScreenClosesInOnItsTarget) {
    // The flag is a pointer to member, so one loop can drive all four fades. A frame of fadeIn
    // adds 14/60, about 0.233, at 60 fps; at 10 fps the step would be 1.4, and the alpha stops at
    // 1. A frame of fadeOutHalf covers 2/60 of the 0.7 between 1 and 0.3.
    struct Case {
        const char* name;
        bool FadeScreen::*flag;
        int frameRate;
        float startAlpha;
        int frames;
        float alpha;
    };
    const Case cases[] = {
        {"fadeIn, one frame at 60 fps", &FadeScreen::fadeIn, 60, 0.0f, 1, 14.0f / 60.0f},
        {"fadeIn, one frame at 10 fps", &FadeScreen::fadeIn, 10, 0.0f, 1, 1.0f},
        {"fadeOut, one frame at 60 fps", &FadeScreen::fadeOut, 60, 1.0f, 1, 0.9f},
        {"fadeInHalf settles at 0.3", &FadeScreen::fadeInHalf, 60, 0.0f, 600, 0.3f},
        {"fadeOutHalf, one frame at 60 fps", &FadeScreen::fadeOutHalf, 60, 1.0f, 1,
         1.0f - 0.7f * 2.0f / 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so that no flag from the previous one is still set on the
        // fade object.
        open(kShellScene);
        // Set in each case because the rate belongs to the engine and outlives the scene.
        engine->time().targetFrameRate = c.frameRate;
        SceneObject fade = find("Fade");
        Image& image = *fade.getComponent<Image>();
        // Starts from white, so the tint checked below can only have been written by the fade
        // itself.
        image.setColor(Color{1.0f, 1.0f, 1.0f, c.startAlpha});
        fade.getComponent<FadeScreen>()->*c.flag = true;
        frames(c.frames);
        EXPECT_NEAR(image.color().a, c.alpha, 1e-5f);
        EXPECT_EQ(image.color().r, 0.25f);
        EXPECT_EQ(image.color().g, 0.25f);
        EXPECT_EQ(image.color().b, 0.32f);
    }
}

TEST_F(PresentationTest, FpsDisplayUpdatesItsLabelEveryHalfSecond) {
    // The constructor's frame already counted towards the first interval; reopening makes the
    // label change on exactly the 30th frame.
    open(kShellScene);
    SceneObject fps = find("Fps");
    FPSDisplay& display = *fps.getComponent<FPSDisplay>();
    frames(29);
    EXPECT_EQ(labelOf(fps), "");
    frames(1);
    EXPECT_EQ(labelOf(fps), "60.00 FPS (16.7 ms)");
    EXPECT_NEAR(display.currentFPS(), 60.0f, 1e-3f);
    // The average moves a tenth of the way to the current rate at each update: from 0 towards 60
    // gives 6.
    EXPECT_NEAR(display.fpsAverage(), 6.0f, 1e-4f);
    EXPECT_NEAR(display.fpsMedian(), 0.3f, 1e-5f); // steps by at most average * 0.05

    // Switching the source does not rewrite the label; the old text stays until the next half
    // second is over.
    display.showMedian = true;
    frames(29);
    EXPECT_EQ(labelOf(fps), "60.00 FPS (16.7 ms)");
    frames(1);
    // Second update: 6 + (60 - 6) * 0.1 = 11.4, and the median rises by 11.4 * 0.05 = 0.57 from
    // 0.3 to 0.87. The label's time follows from the median as 1000 / 0.87 = 1149.4 ms.
    EXPECT_NEAR(display.fpsAverage(), 11.4f, 1e-4f);
    EXPECT_NEAR(display.fpsMedian(), 0.87f, 1e-5f);
    EXPECT_EQ(labelOf(fps), "0.87 FPS (1149.4 ms)");

    display.resetMedianAndAverage();
    EXPECT_EQ(display.fpsMedian(), 0.0f);
    EXPECT_EQ(display.fpsAverage(), 0.0f);

    // At 30 fps the interval is 15 frames of 1/30 s (in float steps the 16th may be the one to end it)
    open(kShellScene);
    engine->time().targetFrameRate = 30;
    frames(16);
    EXPECT_EQ(labelOf(find("Fps")), "30.00 FPS (33.3 ms)");
}

} // namespace
} // namespace sq::test
