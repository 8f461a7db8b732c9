// Scene "Game5" played end to end by the real squeaky (--headless --drive) on the game's own
// content, the way a player plays it: presses, holds and releases at the touch area's screen point
// (tap_point) and on the interface's buttons, never by setting fields or calling operations. The
// test reads only what it needs to judge: where things are, a boat's direction, the store and the
// trace.
#include "tests/support/DrivenGame.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using nlohmann::json;
using sq::DrivenGame;

constexpr int kSecond = 60;
// The duck's step in every held frame.
constexpr double kStep = 0.04;
// A press off the touch area: the top strip of the screen, below the level label.
const std::pair<double, double> kOffTheArea{540.0, 1700.0};

// A record whose next scene is the duck run (level 5 follows mini-game 4), with MG5 = COUNTER.
json duckRecord(int counter) {
    return {{"Level", 5}, {"GameID", 4},    {"MG1", 2}, {"MG2", 2}, {"MG3", 2},
            {"MG4", 2},   {"MG5", counter}, {"MG6", 1}, {"MG7", 1}, {"Review", 0}};
}

// The player: opens the level, holds and lets go on the touch area, reads the screen.
class Player {
public:
    explicit Player(DrivenGame& game) : game_(game) {}

    // From start-up to the first frame of Game5 (its start calls have run); that frame.
    long openLevel(int counter) {
        game_.store(duckRecord(counter));
        game_.loadScene("Main");
        EXPECT_TRUE(game_.stepUntil([&] { return game_.sceneName() == "Game5"; }, 30)) << "no Game5";
        game_.step();
        return game_.frame();
    }
    // The course laid out: n of "DU5_Course<n>(Clone)", -1 for none.
    int course() {
        for (int n = 0; n <= 8; ++n) {
            if (game_.has("DU5_Course" + std::to_string(n) + "(Clone)")) {
                return n;
            }
        }
        return -1;
    }
    std::pair<double, double> touchArea() { return game_.tapPoint(game_.findTag("Touch")[0]["id"]); }
    void press() { game_.pointer("down", touchArea()); }
    void release() { game_.pointer("up", touchArea()); }
    // Holds for FRAMES frames and releases in the next; the frame of the press.
    long hold(int frames) {
        press();
        game_.step();
        const long pressed = game_.frame();
        game_.step(frames - 1);
        release();
        game_.step();
        return pressed;
    }
    json duck() { return game_.findTag("Player")[0]; }
    double duckZ() { return duck()["position"][2].get<double>(); }
    json rig() { return game_.findName("CameraRig")[0]["position"]; }
    int pulses(const std::string& pulse, long since) {
        int n = 0;
        for (const json& e : game_.events("haptic", since)) {
            n += e.value("pulse", "") == pulse ? 1 : 0;
        }
        return n;
    }
    // The frame of the first start of CLIP from frame SINCE on; -1 for none.
    long clipAt(const std::string& clip, long since) {
        for (const json& e : game_.events("clip", since)) {
            if (e.value("clip", "") == clip) {
                return e["frame"].get<long>();
            }
        }
        return -1;
    }
    long destroyedAt(const std::string& name, long since) {
        for (const json& e : game_.events("destroy", since)) {
            if (e.value("name", "") == name) {
                return e["frame"].get<long>();
            }
        }
        return -1;
    }
    bool boatReverse(const std::string& boat) { return game_.get(boat, "Boat_5", "reverse").get<bool>(); }
    double boatX(const std::string& boat) { return game_.findName(boat)[0]["position"][0].get<double>(); }
    bool losePanel() { return game_.has("LosePanel"); }

private:
    DrivenGame& game_;
};

struct CounterCase {
    int counter;
    std::set<int> courses;
};

// The counter picks courses 1 to 8 in turn and draws one of 5 to 8 from 9 on; a damaged record's
// counter below 1 (start-up mends only a 0) plays course 1.
TEST(DuckRun, TheCounterPicksTheCourse) {
    const CounterCase cases[] = {{1, {1}}, {8, {8}}, {9, {5, 6, 7, 8}}, {30, {5, 6, 7, 8}}, {-2, {1}}};
    for (const CounterCase& c : cases) {
        SCOPED_TRACE("MG5 = " + std::to_string(c.counter));
        DrivenGame game("duck-course-" + std::to_string(c.counter), 3);
        Player player(game);
        player.openLevel(c.counter);
        EXPECT_TRUE(c.courses.count(player.course())) << "course " << player.course();
        EXPECT_TRUE(game.logged("MG5 = " + std::to_string(c.counter)));
        EXPECT_EQ(game.get("Level_num", "Label", "text"), "LEVEL 5");
    }
}

// The hint 1.5 s after start; presses that are not holds on the touch area (off it and sliding on,
// or with the settings open) move nothing; then holds of N frames move the duck 0.04 N from the
// press frame with a light pulse a frame, and the first one ends the cloud and the hint.
TEST(DuckRun, HoldsOnTheTouchAreaSwimTheDuckAndNothingElseDoes) {
    DrivenGame game("duck-holds", 4);
    Player player(game);
    const long started = player.openLevel(1);
    game.step(100);
    EXPECT_EQ(game.createdAt("DU5_HintHold(Clone)", started), started + 90) << "the hint comes after 1.5 s";
    const double start = player.duckZ();

    // Off the area, then sliding onto it
    game.pointer("down", kOffTheArea);
    game.step(2);
    game.pointer("move", player.touchArea());
    game.step(20);
    game.pointer("up", player.touchArea());
    game.step();
    EXPECT_EQ(player.duckZ(), start) << "a press off the area never swims";
    EXPECT_TRUE(game.has("DU5_HintHold(Clone)"));

    // The settings panel open: holds do nothing
    game.setRequireMiddleOfScreen(false);
    game.tap("SettingsButton");
    ASSERT_TRUE(game.has("SettingsPanel"));
    const long heldInSettings = player.hold(30);
    EXPECT_EQ(player.duckZ(), start) << "nothing moves while the settings are open";
    EXPECT_EQ(player.pulses("light", heldInSettings), 0);
    game.tap("Close");
    game.setRequireMiddleOfScreen(true);
    ASSERT_FALSE(game.has("SettingsPanel"));
    EXPECT_TRUE(game.has("DU5_HintHold(Clone)"));

    // The holds
    double expected = start;
    bool first = true;
    for (const int frames : {45, 1, 7}) {
        SCOPED_TRACE(frames);
        player.press();
        game.step();
        const long pressed = game.frame();
        EXPECT_NEAR(player.duckZ(), expected + kStep, 1e-4) << "the press frame moves the duck";
        if (first) {
            EXPECT_FALSE(game.has("DU5_HintHold(Clone)")) << "the hint goes with the first hold";
            EXPECT_EQ(player.destroyedAt("DU5_HintHold(Clone)", started), pressed);
        }
        game.step(frames - 1);
        expected += kStep * frames;
        EXPECT_NEAR(player.duckZ(), expected, 1e-4);
        EXPECT_EQ(player.pulses("light", pressed), frames) << "one light pulse a held frame";
        player.release();
        game.step(20);
        EXPECT_NEAR(player.duckZ(), expected, 1e-4) << "the release stops the duck";
        EXPECT_EQ(player.pulses("light", pressed), frames);
        if (first) {
            EXPECT_EQ(player.destroyedAt("Cloud", pressed), pressed + 30) << "the cloud goes 0.5 s after";
            EXPECT_EQ(player.clipAt("CloudScaleOut", pressed), pressed);
        }
        first = false;
    }
}

// A quick second press: the finger lifts and lands again within one frame. The new press swims
// from its frame on, as a press after an idle frame would.
TEST(DuckRun, AReleaseAndTheNextPressInOneFrameSwimOn) {
    DrivenGame game("duck-quick-press", 4);
    Player player(game);
    player.openLevel(1);
    const double start = player.duckZ();
    player.press();
    game.step(10);
    player.release();
    player.press();
    game.step(10);
    EXPECT_NEAR(player.duckZ(), start + kStep * 20, 1e-4);
    player.release();
    game.step(5);
    EXPECT_NEAR(player.duckZ(), start + kStep * 20, 1e-4) << "the release stops the duck";
}

struct CrashCase {
    const char* name;
    bool reverse;     // the boat's direction when it reaches the duck
    const char* clip; // its crash clip
};

class CrashTest : public testing::TestWithParam<CrashCase> {};

// Course 1's boat crosses at z = -7 from the left in 3 s and back in 3 s; a duck that swims
// straight on from the first frame meets it on its way out, one that sets off after the boat's
// turn meets it on its way back.
TEST_P(CrashTest, ABoatEndsTheRunAndRestartReplaysTheCourse) {
    const CrashCase& c = GetParam();
    DrivenGame game(std::string("duck-crash-") + c.name, 5);
    Player player(game);
    player.openLevel(1);
    if (c.reverse) {
        ASSERT_TRUE(game.stepUntil([&] { return player.boatReverse("Boat1"); }, 4 * kSecond));
    }
    const json record = game.store();
    player.press();
    ASSERT_TRUE(game.stepUntil(
        [&] { return !game.events("haptic").empty() && player.pulses("heavy", 0) > 0; }, 6 * kSecond))
        << "the boat never reached the duck";
    const long crashed = game.frame();
    EXPECT_EQ(player.boatReverse("Boat1"), c.reverse);
    EXPECT_EQ(player.clipAt(c.clip, crashed), crashed);
    EXPECT_EQ(player.clipAt(c.reverse ? "BoatCrash" : "BoatCrashReverse", crashed), -1);
    EXPECT_EQ(player.clipAt("DuckCrash", crashed), crashed);
    EXPECT_EQ(player.pulses("heavy", crashed), 1);

    // Held on, let go, held again: nothing moves, the camera stays (all within the second before
    // the lose panel, whose restart button lies under the touch area's point)
    const double at = player.duckZ();
    const json rig = player.rig();
    game.step(10);
    player.release();
    game.step();
    player.hold(30);
    EXPECT_EQ(player.duckZ(), at);
    EXPECT_EQ(player.rig(), rig) << "the camera is frozen";
    EXPECT_EQ(player.clipAt("DuckIdle", crashed), -1);
    EXPECT_EQ(player.pulses("light", crashed + 1), 0);
    EXPECT_EQ(player.pulses("heavy", crashed), 1);
    ASSERT_TRUE(game.stepUntil([&] { return game.frame() == crashed + kSecond - 1; }, kSecond));
    EXPECT_FALSE(player.losePanel()) << "the lose panel came early";
    game.step();
    EXPECT_TRUE(player.losePanel()) << "the lose panel comes 1 s after the crash";
    game.step(2 * kSecond);
    EXPECT_TRUE(player.losePanel());

    // Restart: the advert, then scene 5 again with the record untouched and the same course
    const int loads = game.sceneLoads();
    const long tapped = game.tap("Restart");
    bool advert = false;
    for (const json& e : game.events("ad", tapped)) {
        advert = advert || e.value("call", "") == "show";
    }
    EXPECT_TRUE(advert) << "Restart shows the advert";
    ASSERT_TRUE(game.stepUntil([&] { return game.sceneLoads() > loads; }, 10));
    game.step();
    EXPECT_EQ(game.sceneName(), "Game5");
    EXPECT_EQ(game.store(), record) << "nothing is counted or saved";
    EXPECT_EQ(player.course(), 1);
    EXPECT_FALSE(player.losePanel());
}

INSTANTIATE_TEST_SUITE_P(DuckRun, CrashTest,
                         testing::Values(CrashCase{"outward", false, "BoatCrash"},
                                         CrashCase{"homeward", true, "BoatCrashReverse"}),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                             return std::string(info.param.name);
                         });

// Course 1 passed by setting off once the boat is a third of the way out: the duck crosses the
// boat's line after it has passed and reaches the finish. The ending runs on its frames: the
// warning pulse and DuckFinish at the contact, praise and confetti 1 s later, the check mark 1 s
// and the final confetti 1.5 s after that, the record saved once 5 s after the praise.
TEST(DuckRun, TheFinishWinsTheLevelAndSavesItOnce) {
    DrivenGame game("duck-finish", 6);
    Player player(game);
    player.openLevel(1);
    ASSERT_TRUE(game.stepUntil([&] { return player.boatX("Boat1") >= -1.9; }, 2 * kSecond));
    player.press();
    ASSERT_TRUE(game.stepUntil(
        [&] { return player.pulses("warning", 0) > 0 || player.pulses("heavy", 0) > 0; }, 12 * kSecond));
    const long finished = game.frame();
    ASSERT_EQ(player.pulses("heavy", 0), 0) << "the duck crashed";
    EXPECT_EQ(player.clipAt("DuckFinish", finished), finished);
    const double at = player.duckZ();
    // Every held frame before the one whose physics step met the finish moved the duck
    const long pressed = game.events("haptic")[0]["frame"].get<long>();
    EXPECT_NEAR(at, -12.0 + kStep * static_cast<double>(finished - pressed), 1e-3);
    EXPECT_EQ(player.pulses("light", 0), finished - pressed) << "a light pulse for each step";
    game.step(20);
    EXPECT_EQ(player.duckZ(), at) << "held on past the finish, the duck stays";
    // Let go while the duck's scene is still there: the save loads scene 6 in its frame
    player.release();

    const long praise = finished + kSecond;
    ASSERT_TRUE(game.stepUntil([&] { return !game.events("store", finished).empty(); }, 8 * kSecond));
    EXPECT_EQ(game.createdAt("Praise(Clone)", finished), praise);
    EXPECT_EQ(game.createdAt("ConfettiBurst(Clone)", finished), praise);
    EXPECT_EQ(game.createdAt("CheckMark(Clone)", finished), praise + kSecond);
    EXPECT_EQ(game.createdAt("ConfettiFinal(Clone)", finished), praise + kSecond * 3 / 2);
    EXPECT_EQ(game.events("store", finished)[0]["frame"].get<long>(), praise + 5 * kSecond);
    game.step(2 * kSecond);
    EXPECT_EQ(game.events("store", finished).size(), 1u) << "saved once";
    json expected = duckRecord(1);
    expected["Level"] = 6;
    expected["MG5"] = 2;
    expected["GameID"] = 5;
    EXPECT_EQ(game.store(), expected);
}

} // namespace
