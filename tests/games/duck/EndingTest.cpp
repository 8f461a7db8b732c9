// How a run ends: a boat reaching the duck (crash clips, pulses, the lose panel a second later,
// once), the finish (praise, confetti, the level counted and saved once), what the two endings
// do to each other, and the camera rig through the run.
#include "DuckFixture.h"
#include "games/duck/Boat_5.h"
#include "platform/animation/scene/Animation.h"
#include "platform/core/Euler.h"
#include "platform/particles/scene/ParticleSystem.h"

namespace sq::test {
namespace {

constexpr int kSecond = 60;

class EndingTest : public DuckFixture {
protected:
    Boat_5& boat(const char* name) { return *find(name).getComponent<Boat_5>(); }
    Animation& clipsOf(const char* name) { return *find(name).getComponent<Animation>(); }
    bool wakeRuns(const char* boatName) {
        return find(boatName).getComponentInChildren<ParticleSystem>()->isPlaying();
    }
    // Holds until the run ends (crash or finish); the frame it ended in.
    long holdUntilTheEnd() {
        pressTouchArea();
        EXPECT_TRUE(runUntil([&] { return logic().playerIsDead || logic().levelComplete; }));
        return frameNow();
    }
    SettingsStore& store() { return *engine->facility<SettingsStore>(); }
};

struct CrashCase {
    const char* name;
    int switches;     // ReverseSwitch calls before the crash
    const char* clip; // the boat's crash clip
};

// The crash clip follows `reverse`, which each ReverseSwitch flips; the duck's clip, the heavy
// pulse, the stopped wake, and the lose panel exactly one second after the contact.
TEST_F(EndingTest, ABoatCrashesTheDuckAndTheLosePanelComesASecondLater) {
    const CrashCase cases[] = {
        {"forward", 0, "BoatCrash"}, {"reversed", 1, "BoatCrashReverse"}, {"forward again", 2, "BoatCrash"}};
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.name);
        openGame();
        for (int i = 0; i < c.switches; ++i) {
            find("Boat").callOperation("ReverseSwitch");
        }
        frames(1);
        EXPECT_TRUE(wakeRuns("Boat"));
        place("Boat", aheadOfDuck());
        const long crashed = holdUntilTheEnd();
        EXPECT_TRUE(logic().playerIsDead);
        EXPECT_TRUE(clipsOf("Boat").isPlaying(c.clip));
        EXPECT_TRUE(clipsOf("Duck").isPlaying("DuckCrash"));
        EXPECT_FALSE(wakeRuns("Boat"));
        EXPECT_EQ(pulses("heavy", crashed), 1);

        // Held on: the duck stays, no clip is asked of it, the tail runs until the release
        const Vec3 at = duck().position();
        frames(kSecond - 1);
        EXPECT_EQ(duck().position(), at);
        EXPECT_EQ(clipsOf("Duck").currentClip(), "DuckCrash");
        EXPECT_TRUE(find("TailFX").getComponent<ParticleSystem>()->isPlaying());
        EXPECT_FALSE(losePanelShown()) << "the lose panel came early";
        frames(1);
        EXPECT_TRUE(losePanelShown()) << "the lose panel comes 1 s after the crash";
        release();
        frames(1);
        EXPECT_FALSE(find("TailFX").getComponent<ParticleSystem>()->isPlaying());
        hold(30);
        EXPECT_EQ(duck().position(), at) << "later holds are inert";
        EXPECT_EQ(clipsOf("Duck").currentClip(), "DuckCrash") << "no idle clip after a crash";
        EXPECT_EQ(store().getInt("Level"), 0) << "nothing is saved";
    }
}

// A course laid out with a boat on the duck crashes it in the physics step of the frame that
// laid it out, before the boat's own start call.
TEST_F(EndingTest, ABoatLaidOutOnTheDuckCrashesItAtOnce) {
    Achievement::mg5 = 7;
    frames(1); // time left over from the frame before: the next frame has a physics step
    openGame();
    EXPECT_TRUE(logic().playerIsDead);
    EXPECT_TRUE(clipsOf("Rammer").isPlaying("BoatCrash"));
    EXPECT_EQ(pulses("heavy"), 1);
    frames(kSecond - 1);
    EXPECT_FALSE(losePanelShown());
    frames(1);
    EXPECT_TRUE(losePanelShown());
}

TEST_F(EndingTest, TwoBoatsShowTheLosePanelOnce) {
    openGame();
    place("Boat", aheadOfDuck() + Vec3(-0.3f, 0.0f, 0.0f));
    place("Boat2", aheadOfDuck() + Vec3(0.3f, 0.0f, 0.0f));
    const long crashed = holdUntilTheEnd();
    frames(5);
    EXPECT_TRUE(clipsOf("Boat").isPlaying("BoatCrash"));
    EXPECT_TRUE(clipsOf("Boat2").isPlaying("BoatCrash"));
    EXPECT_EQ(pulses("heavy", crashed), 2);

    // Hide the panel after it came: the second boat's GameOver does not bring it back
    ASSERT_TRUE(runUntil([&] { return losePanelShown(); }, 2 * kSecond));
    ui().lose_ui.setActive(false);
    frames(2 * kSecond);
    EXPECT_FALSE(losePanelShown());
}

// An object tagged "Enemy" only crashes the boat: no state, no pulse, no lose panel.
TEST_F(EndingTest, AnEnemyOnlyCrashesTheBoat) {
    openGame();
    place("Enemy", find("Boat").position());
    frames(3);
    EXPECT_TRUE(clipsOf("Boat").isPlaying("BoatCrash"));
    EXPECT_FALSE(wakeRuns("Boat"));
    EXPECT_FALSE(logic().playerIsDead);
    EXPECT_EQ(pulses("heavy"), 0);
    frames(2 * kSecond);
    EXPECT_FALSE(losePanelShown());
}

// A boat's movement clip calls ReverseSwitch at each turn (the stand-in turns after 1 s and 2 s
// of clip time; the clip's float clock may pass a turn a frame late).
TEST_F(EndingTest, TheMovementClipFlipsReverseAtEachTurn) {
    Achievement::mg5 = 2;
    openGame();
    const long started = frameNow();
    ASSERT_TRUE(runUntil([&] { return boat("Boat").reverse; }));
    EXPECT_NEAR(static_cast<double>(frameNow() - started), kSecond, 1.0);
    const long turned = frameNow();
    ASSERT_TRUE(runUntil([&] { return !boat("Boat").reverse; }));
    EXPECT_NEAR(static_cast<double>(frameNow() - turned), kSecond, 1.0);
}

TEST_F(EndingTest, TheFinishWinsPraisesCountsAndSavesOnce) {
    Achievement::level = 9;
    Achievement::gameID = 4;
    openGame();
    place("Finish", aheadOfDuck(1.0f));
    const long finished = holdUntilTheEnd();
    EXPECT_TRUE(logic().levelComplete);
    EXPECT_FALSE(logic().playerIsDead);
    EXPECT_TRUE(clipsOf("Ducky").isPlaying("DuckFinish"));
    EXPECT_EQ(pulses("warning", finished), 1);

    // Held on: the duck stays and idles, its tail stops
    const Vec3 at = duck().position();
    frames(kSecond - 1);
    EXPECT_EQ(duck().position(), at);
    EXPECT_TRUE(clipsOf("Duck").isPlaying("DuckIdle"));
    EXPECT_FALSE(find("TailFX").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_FALSE(find("Whoop(Clone)").valid());
    frames(1);
    EXPECT_TRUE(find("Whoop(Clone)").valid()) << "praise 1 s after the finish";
    const SceneObject confetti = find("Confetti(Clone)");
    ASSERT_TRUE(confetti.valid());
    EXPECT_NEAR(glm::distance(confetti.position(), Vec3(0.15f, 1.7f, 1.86f)), 0.0f, 1e-5f);

    // A second entry, and a second finish, take nothing
    place("Finish", at + Vec3(0.0f, 0.0f, 5.0f));
    frames(2);
    place("Finish", at);
    place("Finish2", at);
    frames(2);
    EXPECT_EQ(pulses("warning", finished), 1);

    // The level ending: 1 s praise, then the check mark after 1 s and the hand-over after 5 s
    ASSERT_TRUE(runUntil([&] { return store().getInt("Level") != 0; }, 6 * kSecond));
    EXPECT_EQ(frameNow(), finished + kSecond + 5 * kSecond);
    EXPECT_EQ(Achievement::level, 10);
    EXPECT_EQ(Achievement::mg5, 2);
    EXPECT_EQ(store().getInt("MG5"), 2);
    EXPECT_EQ(store().getInt("GameID"), 5);
    EXPECT_EQ(count("store", nlohmann::json::object()), 1) << "saved once";
}

// A finished duck cannot crash, and a crashed duck cannot finish.
TEST_F(EndingTest, OneEndingShutsOutTheOther) {
    openGame();
    place("Finish", aheadOfDuck(1.0f));
    holdUntilTheEnd();
    ASSERT_TRUE(logic().levelComplete);
    place("Boat", duck().position());
    frames(2 * kSecond);
    EXPECT_FALSE(logic().playerIsDead);
    EXPECT_FALSE(losePanelShown());
    EXPECT_EQ(pulses("heavy"), 0);
    EXPECT_TRUE(find("Whoop(Clone)").valid());

    openGame();
    place("Boat", aheadOfDuck());
    holdUntilTheEnd();
    ASSERT_TRUE(logic().playerIsDead);
    place("Finish", duck().position());
    frames(2 * kSecond);
    EXPECT_FALSE(logic().levelComplete);
    EXPECT_FALSE(find("Whoop(Clone)").valid());
    EXPECT_TRUE(losePanelShown());

    // Both in the same step: the first contact delivered wins, and only it
    openGame();
    place("Boat", aheadOfDuck());
    place("Finish", aheadOfDuck());
    holdUntilTheEnd();
    frames(3 * kSecond);
    EXPECT_NE(logic().playerIsDead, logic().levelComplete);
    EXPECT_NE(losePanelShown(), find("Whoop(Clone)").valid());
}

// The rig stands still before play, eases in for 2 s, then trails 5 behind the duck at (0, 4);
// at the finish it swings to (1.57, 2, z - 3.3) with the camera turning to (10, -25, 0); a crash
// freezes it.
TEST_F(EndingTest, TheCameraRigFollowsTheRun) {
    openGame();
    const Vec3 still = rig().position();
    frames(30);
    EXPECT_EQ(rig().position(), still);

    pressTouchArea();
    frames(1);
    EXPECT_EQ(rig().position(), still) << "the first intro frame blends by curve(0)";
    frames(4 * kSecond);
    const Vec3 trailing = duck().position() + Vec3(0.0f, 0.0f, -5.0f);
    EXPECT_NEAR(rig().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rig().position().y, 4.0f, 1e-3f);
    // The trail lags the moving duck by the steady gap of 0.04 a frame at 0.08: 0.46
    EXPECT_NEAR(rig().position().z, trailing.z - 0.04f * (1.0f - 0.08f) / 0.08f, 1e-2f);
    const Vec3 pitched = eulerFromQuat(find("Main Camera").rotation());
    EXPECT_GT(pitched.x, 15.0f);
    EXPECT_LT(pitched.x, 25.0f);

    place("Finish", aheadOfDuck(0.5f));
    ASSERT_TRUE(runUntil([&] { return logic().levelComplete; }));
    release();
    frames(6 * kSecond);
    const Vec3 closing = duck().position() + Vec3(1.57f, 2.0f, -3.3f);
    EXPECT_NEAR(glm::distance(rig().position(), closing), 0.0f, 1e-3f);
    const Vec3 turned = eulerFromQuat(find("Main Camera").rotation());
    EXPECT_NEAR(turned.x, 10.0f, 0.05f);
    EXPECT_NEAR(turned.y, 335.0f, 0.05f);

    // A crash freezes the rig in the middle of its trailing (the level ending counted course 2,
    // whose first boat sails its own clip)
    openGame();
    pressTouchArea();
    frames(3 * kSecond);
    place("Boat2", aheadOfDuck());
    ASSERT_TRUE(runUntil([&] { return logic().playerIsDead; }));
    const Vec3 frozen = rig().position();
    const Quat view = find("Main Camera").rotation();
    frames(kSecond);
    EXPECT_EQ(rig().position(), frozen);
    EXPECT_EQ(find("Main Camera").rotation(), view);
}

} // namespace
} // namespace sq::test
