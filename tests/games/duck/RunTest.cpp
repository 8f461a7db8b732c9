// The run up to its end: the course each counter picks, the hold that swims the duck, what does
// not count as a hold, the speech cloud and the hint.
#include "DuckFixture.h"
#include "platform/animation/scene/Animation.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/ui/scene/Label.h"

#include <set>

namespace sq::test {
namespace {

class RunTest : public DuckFixture {
protected:
    // The course laid out at start, by its copy's name ("Course3(Clone)" is 3); -1 for none.
    int courseLaidOut() {
        for (int n = 0; n <= 8; ++n) {
            if (find(("Course" + std::to_string(n) + "(Clone)").c_str()).valid()) {
                return n;
            }
        }
        return -1;
    }
    Animation& duckClips() { return *find("Duck").getComponent<Animation>(); }
    ParticleSystem& tail() { return *find("TailFX").getComponent<ParticleSystem>(); }
};

struct CourseCase {
    int counter;
    std::set<int> courses; // the courses it may pick
};

// The counter picks courses 1 to 8 in turn and draws 5 to 8 from 9 on; a stored counter below 1
// (a damaged record) plays course 1 instead of no course at all.
TEST_F(RunTest, TheCounterPicksTheCourse) {
    const CourseCase cases[] = {
        {1, {1}}, {2, {2}}, {5, {5}}, {8, {8}}, {9, {5, 6, 7, 8}}, {30, {5, 6, 7, 8}}, {0, {1}}, {-4, {1}},
    };
    for (const CourseCase& c : cases) {
        SCOPED_TRACE("MG5 = " + std::to_string(c.counter));
        std::set<int> seen;
        for (unsigned seed = 1; seed <= 24; ++seed) {
            Random::global().seed(seed);
            Achievement::mg5 = c.counter;
            openGame();
            const int course = courseLaidOut();
            EXPECT_TRUE(c.courses.count(course)) << "course " << course;
            seen.insert(course);
            EXPECT_EQ(Achievement::gameID, 5);
            EXPECT_TRUE(logged("MG5 = " + std::to_string(c.counter)));
        }
        EXPECT_EQ(seen, c.courses) << "every course it may pick comes up";
    }
}

TEST_F(RunTest, TheLevelLabelShowsTheLevel) {
    Achievement::level = 12;
    openGame();
    EXPECT_EQ(find("Level_num").getComponent<Label>()->text(), "LEVEL 12");
}

// Holding N frames moves the duck 0.04 N along its own z, from the press frame on, with one light
// pulse a frame; the release frame and the frames after move nothing and play the idle clip.
TEST_F(RunTest, HoldingSwimsTheDuckFrameByFrameAndTheReleaseStopsIt) {
    for (const int held : {1, 2, 45}) {
        SCOPED_TRACE(held);
        openGame();
        const Vec3 start = duck().position();
        const long pressed = frameNow() + 1;
        pressTouchArea();
        frames(held);
        EXPECT_NEAR(duck().position().z - start.z, 0.04f * static_cast<float>(held), 1e-4f);
        EXPECT_NEAR(duck().position().x, start.x, 1e-6f);
        EXPECT_TRUE(duckClips().isPlaying("DuckGo"));
        EXPECT_TRUE(tail().isPlaying());
        EXPECT_EQ(pulses("light", pressed), held);

        release();
        frames(10);
        EXPECT_NEAR(duck().position().z - start.z, 0.04f * static_cast<float>(held), 1e-4f);
        EXPECT_TRUE(duckClips().isPlaying("DuckIdle"));
        EXPECT_FALSE(tail().isPlaying());
        EXPECT_EQ(pulses("light", pressed), held);
    }
}

TEST_F(RunTest, TheDuckSwimsAlongItsOwnForward) {
    openGame();
    duck().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    const Vec3 start = duck().position();
    hold(10);
    EXPECT_NEAR(duck().position().x - start.x, 0.4f, 1e-4f);
    EXPECT_NEAR(duck().position().z, start.z, 1e-4f);
}

// Presses that do not start a hold: one off the touch area (even when the finger then slides
// onto it), and any press or release while the settings panel is open.
TEST_F(RunTest, OnlyAPressOnTheTouchAreaWhileTheSettingsAreClosedSwims) {
    openGame();
    const Vec3 start = duck().position();
    const Vec2 offArea{540.0f, 1900.0f};
    pointer(InputEvent::Kind::PointerDown, offArea);
    frames(3);
    pointer(InputEvent::Kind::PointerMove, touchPoint());
    frames(20);
    release();
    frames(1);
    EXPECT_EQ(duck().position(), start) << "a press off the area";
    EXPECT_FALSE(logic().gameIsStarted);

    ui().isSettings = true;
    hold(20);
    EXPECT_EQ(duck().position(), start) << "a press while the settings are open";
    EXPECT_FALSE(logic().gameIsStarted);

    // Pressed while open, closed while held: the press was not taken, so nothing swims
    pressTouchArea();
    frames(2);
    ui().isSettings = false;
    frames(10);
    release();
    frames(1);
    EXPECT_EQ(duck().position(), start);

    // Held when the panel opens: the duck stops while it is open
    pressTouchArea();
    frames(5);
    ui().isSettings = true;
    frames(10);
    EXPECT_NEAR(duck().position().z - start.z, 0.2f, 1e-4f);
    ui().isSettings = false;
    release();
    frames(3);
    EXPECT_NEAR(duck().position().z - start.z, 0.2f, 1e-4f);
}

// The first hold starts play: the speech cloud's two parts scale out and the cloud goes 0.5 s
// later; later holds start nothing again.
TEST_F(RunTest, TheFirstHoldStartsPlayAndTheCloudGoes) {
    openGame();
    ASSERT_TRUE(scene().findWithTag("Cloud").valid());
    const long pressed = frameNow() + 1;
    hold(3);
    EXPECT_TRUE(logic().gameIsStarted);
    EXPECT_EQ(clips("CloudScaleOut", pressed), 2);
    frames(26);
    EXPECT_TRUE(scene().findWithTag("Cloud").valid());
    frames(1);
    EXPECT_FALSE(scene().findWithTag("Cloud").valid()) << "the cloud goes 0.5 s after the press";
    hold(3);
    EXPECT_EQ(clips("CloudScaleOut", pressed), 2);
}

struct HintCase {
    int press;  // frames after the start frame at which the first hold begins; -1 for none
    bool shown; // the hint appeared (1.5 s, 90 frames, after the start frame)
};

// The hint waits 90 frames; a hold in that frame or before keeps it away, a later one removes it
// in the hold's own frame.
TEST_F(RunTest, TheHintComesAfterTheWaitUnlessPlayBeganAndGoesWhenItBegins) {
    const HintCase cases[] = {{-1, true}, {1, false}, {89, false}, {90, false}, {91, true}, {150, true}};
    for (const HintCase& c : cases) {
        SCOPED_TRACE("hold at " + std::to_string(c.press));
        openGame();
        const long started = frameNow();
        bool shown = false;
        for (int frame = 1; frame <= 200; ++frame) {
            if (frame == c.press) {
                pressTouchArea();
            }
            frames(1);
            const bool tip = scene().findWithTag("Tip").valid();
            shown = shown || tip;
            EXPECT_EQ(tip, frame >= 90 && c.shown && (c.press < 0 || frame < c.press))
                << "frame " << frameNow() - started;
        }
        EXPECT_EQ(shown, c.shown);
        release();
        frames(1);
    }
}

} // namespace
} // namespace sq::test
