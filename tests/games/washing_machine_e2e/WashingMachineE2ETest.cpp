// Scene "Game1" played end to end by the real squeaky (--headless --drive) on the game's own
// content, the way a player plays it: presses, holds and releases at the screen points of the
// objects (tap_point), never by setting fields or calling operations. The test only reads what it
// needs to judge: where things are, which picture the hint cloud shows, how far the gauge's
// needle has turned, the store and the trace.
#include "tests/support/DrivenGame.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sq::DrivenGame;

// The needle of the wash gauge turns this much in every frame the dial turns.
constexpr float kNeedleStep = 0.284f;
// The waits of the level, at the 60 frames a second of a driven run.
constexpr int kFramesPerSecond = 60;
constexpr int kLosePanelFrames = 2 * kFramesPerSecond;
constexpr int kWrongPopupFrames = kFramesPerSecond / 2;

// The player: reads the screen and presses where things are.
class Player {
public:
    explicit Player(DrivenGame& game) : game_(game) {}

    // From scene 0 to the first frame in which the start button of scene 1 can be pressed.
    void openLevel() {
        ASSERT_TRUE(
            game_.stepUntil([&] { return game_.sceneName() == "Game1" && game_.has("TapToStart"); }, 30))
            << "scene 0 did not lead to Game1";
        game_.step();
    }

    // Presses start; the basket goes into the drum, the customer leaves, the bottles come.
    void pressStart() {
        ASSERT_EQ(game_.findTag("Character").size(), 1u) << "a fresh attempt shows one customer";
        const json basket = game_.findTag("Basket");
        ASSERT_EQ(basket.size(), 1u);
        EXPECT_NE(basket[0]["path"].get<std::string>().find("/Hand/"), std::string::npos)
            << "the customer holds the basket: " << basket[0]["path"];
        game_.tap("TapToStart");
        ASSERT_TRUE(game_.stepUntil([&] { return game_.findTag("Basket").empty(); }, 90))
            << "the basket slid into the machine and went";
        const json laundry = game_.findTag("Content");
        ASSERT_EQ(laundry.size(), 1u);
        EXPECT_EQ(laundry[0]["path"].get<std::string>().rfind("/Machine/Spinner/", 0), 0u)
            << "the laundry lies in the drum: " << laundry[0]["path"];
        ASSERT_TRUE(game_.stepUntil([&] { return game_.findTag("Character").empty(); }, 4 * kFramesPerSecond))
            << "the customer left";
        waitForBottles();
    }

    void waitForBottles() {
        ASSERT_TRUE(game_.stepUntil([&] { return game_.has("Detergent3") && game_.has("Symbol"); },
                                    3 * kFramesPerSecond))
            << "the detergent step did not begin";
    }

    // The bottle whose symbol the hint cloud shows (each bottle wears its own symbol).
    int wantedBottle() {
        static const std::map<std::string, int> kSymbols{
            {"detergent_coral", 1}, {"detergent_mint", 2}, {"detergent_sunflower", 3}};
        const json picture = game_.get("Symbol", "Image", "picture");
        const auto it = kSymbols.find(picture.is_string() ? picture.get<std::string>() : "");
        EXPECT_NE(it, kSymbols.end()) << "the hint cloud shows " << picture;
        return it == kSymbols.end() ? 1 : it->second;
    }

    void tapBottle(int n) { game_.tap("Detergent" + std::to_string(n)); }

    // Taps the wanted bottle and watches it pour: its drops end in the open drawer, so while it
    // pours far fewer of them are alive than a stream that fell freely would hold.
    void pourWanted() {
        const int n = wantedBottle();
        const long tapped = game_.tap("Detergent" + std::to_string(n));
        game_.stepUntil([&] { return game_.frame() >= tapped + 100; }, 110);
        const json systems =
            game_.request({{"op", "particles"}, {"object", "Liquid" + std::to_string(n)}})["systems"];
        ASSERT_EQ(systems.size(), 1u);
        EXPECT_TRUE(systems[0]["playing"].get<bool>()) << "the chosen bottle pours";
        const int alive = systems[0]["count"].get<int>();
        // 70 drops a second for the second since the bottle tipped, none old enough to die of age
        EXPECT_GT(alive, 0);
        EXPECT_LT(alive, 50) << "the drops do not end in the drawer";
    }

    // Waits for the dial's touch area and the gauge of the wash step, then for the hint that
    // shows where to hold (it comes when the dial opens, once the camera has settled).
    void waitForDial() {
        ASSERT_TRUE(game_.stepUntil([&] { return !game_.findTag("Touch").empty() && game_.has("WashUI"); },
                                    4 * kFramesPerSecond))
            << "the wash step did not begin";
        restAngle_ = needleAngle();
        ASSERT_TRUE(game_.stepUntil([&] { return !game_.findTag("Tip").empty(); }, 2 * kFramesPerSecond))
            << "no hint at the dial";
        EXPECT_EQ(turningFrames(), 0) << "the dial turned by itself";
    }

    // Turning frames so far, read off the gauge's needle.
    int turningFrames() {
        const float turned = std::fmod(needleAngle() - restAngle_ + 720.0f, 360.0f);
        return static_cast<int>(std::lround(turned / kNeedleStep));
    }
    float restAngle() const { return restAngle_; }
    float needleAngle() {
        const json needle = game_.findName("WashUI");
        return needle.empty() ? restAngle_ : needle[0]["rotation"][2].get<float>();
    }

    // Holds the dial until the gauge shows TARGET turning frames (the dial opens a moment after
    // the wash step begins) and lets go in the next frame. Returns the frame of the release.
    long holdDialFor(int target) {
        const json touch = game_.findTag("Touch");
        EXPECT_EQ(touch.size(), 1u);
        at_ = game_.tapPoint(touch[0]["id"]);
        game_.pointer("down", at_);
        EXPECT_TRUE(game_.stepUntil([&] { return turningFrames() >= target; }, 8 * kFramesPerSecond))
            << "the dial never reached " << target << " turning frames";
        EXPECT_EQ(turningFrames(), target);
        game_.pointer("up", at_);
        game_.step();
        return game_.frame();
    }

    // Holds the dial until the judgement takes it away (the full gauge); the frame it went.
    long holdDialUntilGone() {
        const json touch = game_.findTag("Touch");
        EXPECT_EQ(touch.size(), 1u);
        at_ = game_.tapPoint(touch[0]["id"]);
        game_.pointer("down", at_);
        long judged = 0;
        int before = 0;
        EXPECT_TRUE(game_.stepUntil(
            [&] {
                if (!game_.findTag("Touch").empty()) {
                    before = turningFrames();
                    return false;
                }
                judged = game_.frame();
                return true;
            },
            8 * kFramesPerSecond))
            << "holding on never ended the wash";
        // The frame that filled the gauge took the touch area away at its end; the gauge shrinks
        // for a moment more and shows the 220 turning frames
        EXPECT_EQ(before, 219) << "still held and not judged after 219 turning frames";
        EXPECT_EQ(turningFrames(), 220) << "the gauge is full at the 220th turning frame";
        game_.pointer("up", at_);
        game_.step();
        return judged;
    }

    // A button of the lose panel; waits for the scene to load again.
    void pressToReload(const std::string& button) {
        const int loads = game_.sceneLoads();
        game_.tap(button);
        ASSERT_TRUE(game_.stepUntil([&] { return game_.sceneLoads() > loads; }, 10))
            << button << " did not reload";
        game_.step();
    }

private:
    DrivenGame& game_;
    float restAngle_ = 0.0f;
    std::pair<double, double> at_{0.0, 0.0};
};

void expectCompletedRecord(DrivenGame& game) {
    const json values = game.store();
    EXPECT_EQ(values.value("Level", 0), 2);
    EXPECT_EQ(values.value("GameID", 0), 1);
    EXPECT_EQ(values.value("MG1", 0), 2);
}

// From the release in the green range (frame RELEASED) to the end of level 1: praise and confetti
// at once, the check mark, the record saved, and scene 2 loaded.
void expectLevelEnding(DrivenGame& game, long released) {
    EXPECT_EQ(game.createdAt("Praise(Clone)", released), released) << "the praise comes with the release";
    EXPECT_EQ(game.createdAt("ConfettiBurst(Clone)", released), released)
        << "the confetti comes with the release";
    EXPECT_FALSE(game.has("Glow")) << "the dial's glow ring goes out with the wash";
    EXPECT_TRUE(game.stepUntil([&] { return game.has("CheckMark(Clone)"); }, 4 * kFramesPerSecond))
        << "no check mark";
    EXPECT_TRUE(game.stepUntil([&] { return game.sceneName() == "Game2"; }, 8 * kFramesPerSecond))
        << "the end of level 1 did not load scene 2";
    expectCompletedRecord(game);
    EXPECT_FALSE(game.classFlag("Logic_1", "gameOver1"));
    EXPECT_FALSE(game.classFlag("Logic_1", "gameOver2"));
    EXPECT_FALSE(game.logged("Game1.json"));
}

// After an over-wash judged at frame JUDGED the drum foams up and over onto the floor.
void expectFoamOut(DrivenGame& game, long judged) {
    for (const char* name : {"BubblesInside", "Pourout", "Puddle"}) {
        const json found = game.findName(name);
        ASSERT_EQ(found.size(), 1u) << name;
        const long id = found[0]["id"].get<long>();
        bool played = false;
        for (const json& e : game.trace()) {
            played = played || (e.value("kind", "") == "particles" && e.value("object", -1L) == id &&
                                e.value("action", "") == "play" && e.value("frame", -1L) == judged);
        }
        EXPECT_TRUE(played) << name << " did not start with the over-wash";
    }
}

// What every new attempt after a failure shares: no customer, no basket, no start button.
void expectRetryStart(DrivenGame& game) {
    EXPECT_EQ(game.sceneName(), "Game1");
    EXPECT_TRUE(game.findTag("Character").empty()) << "a new attempt has no customer";
    EXPECT_TRUE(game.findTag("Basket").empty());
    EXPECT_FALSE(game.has("TapToStart")) << "a new attempt hides the start button";
    const json laundry = game.findTag("Content");
    ASSERT_EQ(laundry.size(), 1u) << "the laundry is in the drum at once";
    EXPECT_EQ(laundry[0]["path"].get<std::string>().rfind("/Machine/Spinner/", 0), 0u);
}

// After an over-wash: BUTTON of the lose panel opens the new attempt at the wash step with an
// empty gauge, and a release in the green range then completes the level and clears the flag.
void expectRetryAtTheWash(DrivenGame& game, Player& player, const std::string& button) {
    EXPECT_TRUE(game.classFlag("Logic_1", "gameOver2"));
    const float freshRest = player.restAngle();
    player.pressToReload(button);
    expectRetryStart(game);
    EXPECT_FALSE(game.has("Detergent1")) << "no bottles at the wash step";
    player.waitForDial();
    EXPECT_NEAR(player.restAngle(), freshRest, 1e-3) << "the gauge starts empty";
    expectLevelEnding(game, player.holdDialFor(160));
}

// ---------------------------------------------------------------------------------------------

struct DialCase {
    const char* name;
    std::vector<int> holds; // turning frames at each release, in order
    bool succeeds;
};

class ReleaseTest : public testing::TestWithParam<DialCase> {};

// A fresh store, the wanted bottle, then the dial released at the given turning frames: in the
// green range (147 to 201) the level is complete; a release below it judges nothing and the next
// hold goes on from there; a release in the red range (202 on) is an over-wash.
TEST_P(ReleaseTest, ReleaseOfTheDialDecidesTheWash) {
    const DialCase& c = GetParam();
    DrivenGame game("wm-" + std::string(c.name), 11);
    Player player(game);
    player.openLevel();
    EXPECT_LE(game.store().value("Level", 0), 1) << "a fresh store";
    player.pressStart();
    player.pourWanted();
    player.waitForDial();

    long released = 0;
    for (std::size_t i = 0; i < c.holds.size(); ++i) {
        released = player.holdDialFor(c.holds[i]);
        if (i + 1 < c.holds.size()) {
            game.step(10);
            EXPECT_FALSE(game.findTag("Touch").empty()) << "a release below the green range judges nothing";
            EXPECT_EQ(game.createdAt("Praise(Clone)", released), -1);
        }
    }
    if (c.succeeds) {
        expectLevelEnding(game, released);
        return;
    }

    // Over-wash: the machine trembles, the lose panel comes 2 s after the judgement
    game.step(30);
    EXPECT_TRUE(game.findTag("Touch").empty()) << "the dial is gone after an over-wash";
    std::vector<double> shaken;
    for (int i = 0; i < 5; ++i) {
        shaken.push_back(game.findTag("Machine")[0]["position"][0].get<double>());
        game.step();
    }
    EXPECT_NE(shaken.front(), shaken.back()) << "the machine trembles";
    expectFoamOut(game, released);
    EXPECT_FALSE(game.has("RetryPanel"));
    game.stepUntil([&] { return game.frame() >= released + kLosePanelFrames - 1; }, kLosePanelFrames);
    EXPECT_FALSE(game.has("RetryPanel")) << "the lose panel came early";
    game.step();
    EXPECT_TRUE(game.has("RetryPanel")) << "the lose panel comes 2 s after the over-wash";
    expectRetryAtTheWash(game, player, "Reload");
}

INSTANTIATE_TEST_SUITE_P(WashingMachine, ReleaseTest,
                         testing::Values(DialCase{"GreenAt147", {147}, true},
                                         DialCase{"GreenAt201", {201}, true},
                                         DialCase{"BelowGreenAt146ThenOnTo147", {146, 147}, true},
                                         DialCase{"RedAt202", {202}, false}),
                         [](const testing::TestParamInfo<DialCase>& info) {
                             return std::string(info.param.name);
                         });

// Holding on until the gauge is full is an over-wash while the finger is still down.
TEST(WashingMachine, HoldingUntilTheGaugeIsFullIsAnOverWash) {
    DrivenGame game("wm-full", 12);
    Player player(game);
    player.openLevel();
    player.pressStart();
    player.pourWanted();
    player.waitForDial();
    const long judged = player.holdDialUntilGone();
    expectFoamOut(game, judged);
    EXPECT_FALSE(game.has("WashUI") && game.frame() > judged + 20) << "the gauge goes";
    game.stepUntil([&] { return game.frame() >= judged + kLosePanelFrames - 1; }, kLosePanelFrames);
    EXPECT_FALSE(game.has("RetryPanel")) << "the lose panel came early";
    const double before = game.findTag("Machine")[0]["position"][1].get<double>();
    game.step();
    EXPECT_TRUE(game.has("RetryPanel")) << "the lose panel comes 2 s after the gauge filled";
    game.step(3);
    EXPECT_NE(game.findTag("Machine")[0]["position"][1].get<double>(), before)
        << "the machine still trembles";
    expectRetryAtTheWash(game, player, "Retry");
}

// The detergent hint's hand points at the bottle the cloud asks for, whichever it is: a player who
// follows the hand picks right. Seeds chosen so that each of the three bottles is wanted once.
TEST(WashingMachine, TheDetergentHintPointsAtTheWantedBottle) {
    std::set<int> wantedSeen;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        DrivenGame game("wm-hint-" + std::to_string(seed), seed);
        Player player(game);
        player.openLevel();
        player.pressStart();
        const int wanted = player.wantedBottle();
        wantedSeen.insert(wanted);
        ASSERT_TRUE(game.stepUntil([&] { return !game.findTag("Tip").empty(); }, 3 * kFramesPerSecond))
            << "no hint at the detergent step";
        const json point = game.findName("Point");
        ASSERT_EQ(point.size(), 1u);
        const double x = point[0]["position"][0].get<double>();
        const double y = point[0]["position"][1].get<double>();
        double nearest = 1e9;
        int nearestBottle = 0;
        for (int n = 1; n <= 3; ++n) {
            const auto at = game.tapPoint("Detergent" + std::to_string(n));
            const double d = std::hypot(at.first - x, at.second - y);
            if (d < nearest) {
                nearest = d;
                nearestBottle = n;
            }
        }
        EXPECT_EQ(nearestBottle, wanted) << "the hand points at (" << x << ", " << y << ")";
        EXPECT_LT(nearest, 80.0) << "the fingertip is off the bottle";
    }
    EXPECT_EQ(wantedSeen.size(), 3u) << "the seeds did not cover every bottle; pick others";
}

// The wrong bottle: the popup of a wrong choice, the lose panel 2 s after the tap, the bottle back
// upright in its place; the new attempt opens at the detergent step wanting the same detergent,
// and the right bottle then leads on to a completed level.
TEST(WashingMachine, WrongDetergentFailsAndTheRetryOpensAtTheDetergentStep) {
    DrivenGame game("wm-wrong", 13);
    Player player(game);
    player.openLevel();
    player.pressStart();
    const int wanted = player.wantedBottle();
    const int wrong = wanted % 3 + 1;
    const std::string bottle = "Detergent" + std::to_string(wrong);
    const json rest = game.findName(bottle)[0]["position"];
    const long tapped = game.tap(bottle);

    game.stepUntil([&] { return game.frame() >= tapped + kWrongPopupFrames - 1; }, kWrongPopupFrames);
    EXPECT_FALSE(game.has("PopupWrong(Clone)"));
    game.step();
    EXPECT_TRUE(game.has("PopupWrong(Clone)")) << "the popup of a wrong choice comes 0.5 s after the tap";
    EXPECT_EQ(game.createdAt("Praise(Clone)", tapped), -1) << "no praise for the wrong detergent";

    game.stepUntil([&] { return game.frame() >= tapped + kLosePanelFrames - 1; }, kLosePanelFrames);
    EXPECT_FALSE(game.has("RetryPanel")) << "the lose panel came early";
    game.step();
    EXPECT_TRUE(game.has("RetryPanel")) << "the lose panel comes 2 s after the tap";
    EXPECT_TRUE(game.classFlag("Logic_1", "gameOver1"));
    EXPECT_TRUE(game.findTag("Touch").empty()) << "no wash after the wrong detergent";

    game.step(40);
    const json back = game.findName(bottle)[0];
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(back["position"][i].get<double>(), rest[i].get<double>(), 1e-3)
            << "the bottle is back in its place";
    }
    const double tilt = back["rotation"][2].get<double>();
    EXPECT_NEAR(std::min(tilt, 360.0 - tilt), 0.0, 0.01) << "the bottle stands upright again";

    player.pressToReload("Retry");
    expectRetryStart(game);
    player.waitForBottles();
    EXPECT_EQ(player.wantedBottle(), wanted) << "the same detergent is wanted again";
    player.tapBottle(wanted);
    player.waitForDial();
    expectLevelEnding(game, player.holdDialFor(170));
}

} // namespace
