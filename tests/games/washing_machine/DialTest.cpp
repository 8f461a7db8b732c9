// The programme dial: how many turning frames decide the outcome, what a hold does to the drum's
// speed and direction, and what a finger elsewhere does. Each case opens the wash step directly,
// as the retry after an over-wash does, and holds the touch area from the first open frame.
#include "WashingMachineFixture.h"

namespace sq::test {
namespace {

class DialTest : public WashingMachineFixture {
protected:
    // A retry start after an over-wash: the wash step begins at once; the dial opens 1.5 s later.
    void openWashStep() {
        Logic_1::gameOver2 = true;
        Logic_1::gameVar = 2;
        openGame();
        ASSERT_TRUE(runUntil([&] { return logic().step2; }));
        seconds(2.0f);
    }
    // Holds the touch area for FRAMES frames (each one a turning frame), then lets go.
    void hold(int frameCount) {
        press(scene().findWithTag("Touch"));
        frames(frameCount);
    }
    void letGo() {
        release();
        frames(1);
    }
    static float levelAfter(int turningFrames) {
        float level = 0.0f;
        for (int i = 0; i < turningFrames; ++i) {
            level += 0.0045625f;
        }
        return level;
    }
};

enum class Outcome { Nothing, Success, OverWash };

TEST_F(DialTest, TurningFramesAtReleaseDecideTheOutcome) {
    struct Case {
        int turningFrames;
        Outcome outcome;
    };
    const Case cases[] = {{146, Outcome::Nothing},
                          {147, Outcome::Success},
                          {201, Outcome::Success},
                          {202, Outcome::OverWash},
                          {219, Outcome::OverWash}};
    for (const Case& c : cases) {
        SCOPED_TRACE("released after " + std::to_string(c.turningFrames) + " turning frames");
        StaticFields::global().resetAll();
        openWashStep();
        hold(c.turningFrames);
        EXPECT_EQ(washLevel(), levelAfter(c.turningFrames));
        EXPECT_FALSE(Spinner_1::washFinished) << "nothing is judged while the dial is held";
        letGo();

        EXPECT_EQ(logic().levelComplete, c.outcome == Outcome::Success);
        EXPECT_EQ(logic().pouroutBool, c.outcome == Outcome::OverWash);
        EXPECT_EQ(Spinner_1::washFinished, c.outcome != Outcome::Nothing);
        EXPECT_EQ(logic().step2, c.outcome != Outcome::Success) << "an over-wash leaves the wash step set";
        EXPECT_EQ(scene().findWithTag("Touch").valid(), c.outcome != Outcome::OverWash);
    }
}

TEST_F(DialTest, TheGaugeFillsOnTheTwoHundredTwentiethFrameWhileStillHeld) {
    openWashStep();
    const SceneObject needle = find("WashUI");
    hold(219);
    EXPECT_FALSE(logic().pouroutBool);
    frames(1);
    EXPECT_TRUE(logic().pouroutBool) << "the full gauge is an over-wash at once";
    EXPECT_TRUE(Spinner_1::isSpin) << "the finger is still down";
    EXPECT_FLOAT_EQ(washLevel(), levelAfter(220));
    EXPECT_NEAR(needle.localEulerAngles().z, 220 * 0.284f, 1e-3f);

    // Further holding turns nothing; the lose panel follows 2 s after the judgement
    frames(30);
    EXPECT_FLOAT_EQ(washLevel(), levelAfter(220));
    EXPECT_FALSE(scene().findComponent<UI>()->lose_ui.activeSelf());
    seconds(1.5f);
    EXPECT_TRUE(scene().findComponent<UI>()->lose_ui.activeSelf());

    // The wash step stays set after an over-wash; the dial's opening is not asked for again
    const std::size_t live = engine->sequences().liveCount();
    seconds(3.0f);
    EXPECT_TRUE(logic().step2);
    EXPECT_LE(engine->sequences().liveCount(), live);
}

TEST_F(DialTest, EachHoldReversesTheDirectionAfterItsFirstFrameAndContinuesTheWash) {
    openWashStep();
    ASSERT_TRUE(Spinner_1::leftRight);

    // First hold: +16 in its first frame, then -16 a frame down to the limit
    hold(1);
    EXPECT_EQ(Spinner_1::speed, 16.0f);
    EXPECT_FALSE(Spinner_1::leftRight);
    frames(99);
    EXPECT_EQ(Spinner_1::speed, -544.0f);
    letGo();
    EXPECT_FALSE(Spinner_1::washFinished) << "100 turning frames are below the green range";

    // Calm frames slow the drum by 15 a frame towards 0
    frames(9);
    EXPECT_EQ(Spinner_1::speed, -544.0f + 150.0f);

    // Second hold: its first frame still goes the old way, then the speed climbs
    hold(1);
    EXPECT_EQ(Spinner_1::speed, -544.0f + 150.0f - 16.0f);
    EXPECT_TRUE(Spinner_1::leftRight);
    frames(59);
    EXPECT_GT(Spinner_1::speed, 0.0f);
    EXPECT_EQ(washLevel(), levelAfter(160)) << "the wash level carries on from the first hold";
    letGo();
    EXPECT_TRUE(logic().levelComplete);
}

TEST_F(DialTest, AFingerOffTheTouchAreaKeepsTheDrumSpinningAndTheWashStill) {
    openWashStep();
    hold(40);
    const float level = washLevel();
    // The finger slides off the touch area: nothing turns, nothing slows, nothing is judged
    pointer(InputEvent::Kind::PointerMove, Vec2(60.0f, 60.0f));
    frames(30);
    const float speed = Spinner_1::speed;
    frames(30);
    EXPECT_EQ(Spinner_1::speed, speed);
    EXPECT_EQ(washLevel(), level);
    EXPECT_TRUE(Spinner_1::isSpin);
    letGo();
    EXPECT_FALSE(Spinner_1::isSpin);
    EXPECT_FALSE(Spinner_1::washFinished);
}

} // namespace
} // namespace sq::test
