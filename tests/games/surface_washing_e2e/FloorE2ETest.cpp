// The tiled floor (scene "Game2") beyond what it shares with the mirror: which dirt layout each
// play shows, and the steps' threshold taken from the layout.
#include "tests/games/surface_washing_e2e/DrivenLevel.h"

#include <set>

namespace sq::surface_e2e {
namespace {

// The layout copy in the scene: its number, or 0 when there is none (or more than one).
int layoutShown(DrivenLevel& game) {
    int shown = 0;
    int copies = 0;
    for (int n = 0; n <= 12; ++n) {
        if (game.has("SW2_Layout" + std::to_string(n) + "(Clone)")) {
            shown = n;
            ++copies;
        }
    }
    return copies == 1 ? shown : 0;
}

// Plays 1-3 show layouts 1-3; later plays draw one of 4-11 (a new draw each play, so seeds
// differ); a stored counter below 1 shows layout 1.
TEST(FloorE2E, LayoutFollowsTheCounter) {
    struct Play {
        int counter;
        unsigned seed;
        int layout; // 0: any of 4-11
        int logged; // the counter the level logs (start-up turns a stored 0 into 1)
    };
    const Play plays[] = {{1, 1, 1, 1},   {2, 1, 2, 2}, {3, 1, 3, 3},   {0, 1, 1, 1},
                          {-5, 1, 1, -5}, {4, 1, 0, 4}, {4, 2, 0, 4},   {4, 3, 0, 4},
                          {5, 4, 0, 5},   {9, 5, 0, 9}, {40, 6, 0, 40}, {12, 7, 0, 12}};
    std::set<int> drawn;
    for (const Play& p : plays) {
        SCOPED_TRACE(testing::Message() << "counter " << p.counter << ", seed " << p.seed);
        DrivenLevel game(kFloor, "layout", p.counter, p.seed);
        const long start = game.open();
        EXPECT_TRUE(game.logged("MG2 = " + std::to_string(p.logged)));
        EXPECT_EQ(layoutShown(game), 0) << "the layout comes 0.01 s after the start";
        game.step(static_cast<int>(start + 1 - game.frame()));
        const int shown = layoutShown(game);
        if (p.layout > 0) {
            EXPECT_EQ(shown, p.layout);
        } else {
            EXPECT_GE(shown, 4);
            EXPECT_LE(shown, 11);
            drawn.insert(shown);
        }
        game.step();
        const json amount = game.request({{"op", "get"},
                                          {"object", "SW2_Layout" + std::to_string(shown) + "(Clone)"},
                                          {"component", "Content_2"},
                                          {"field", "sensorAmount"}})["value"];
        EXPECT_EQ(game.logic("Amount"), amount) << "the layout sets the steps' threshold when it starts";
        EXPECT_GE(game.find("component", "Sensor_2").size(), amount.get<std::size_t>());
    }
    EXPECT_GE(drawn.size(), 3u) << "the later plays do not draw";
}

// Each foam contact adds one; the contact that reaches the layout's amount ends the step in its
// frame, and the count starts again from 0.
TEST(FloorE2E, FoamStepEndsAtTheLayoutsAmount) {
    DrivenLevel game(kFloor, "amount", 2);
    game.open();
    game.step(5);
    const int amount = game.logic("Amount").get<int>();
    ASSERT_GT(amount, 0);
    const auto grip = game.tapPoint("Backdrop");
    game.press(grip);
    int last = 0;
    bool ended = false;
    for (const json& sensor : game.find("component", "Sensor_2")) {
        const std::vector<double> at = sensor["position"].get<std::vector<double>>();
        // Stops in the frame of each new contact
        ASSERT_TRUE(game.dragTo("Soap(Clone)", at, grip, [&] {
            ended = !game.logic("step1").get<bool>();
            return ended || game.logic("Count").get<int>() != last;
        }));
        if (ended) {
            EXPECT_EQ(last, amount - 1) << "the step ended before the amount-th contact";
            EXPECT_EQ(game.logic("Count"), 0) << "the count starts again";
            EXPECT_EQ(game.firstFrame("create", "name", "Praise(Clone)"), game.frame());
            break;
        }
        const int now = game.logic("Count").get<int>();
        EXPECT_LT(now, amount);
        EXPECT_GE(now, last);
        last = now;
    }
    EXPECT_TRUE(ended) << "every sensor visited and the foam step goes on";
    game.release();
}

// The shower settles on the patch under its place (the first layout has one there) before the wash
// step begins: that patch counts once the shower has left it and come back, and only once.
TEST(FloorE2E, TheShowerCountsThePatchItLandsOnAfterLeavingIt) {
    DrivenLevel game(kFloor, "landing", 1);
    game.open();
    game.step(5);
    const auto grip = game.tapPoint("Backdrop");
    game.press(grip);
    for (int pass = 0; pass < 3 && game.logic("step1").get<bool>(); ++pass) {
        for (const json& sensor : game.find("component", "Sensor_2")) {
            game.dragTo("Soap(Clone)", sensor["position"].get<std::vector<double>>(), grip,
                        [&] { return !game.logic("step1").get<bool>(); });
        }
    }
    game.release();
    ASSERT_TRUE(game.stepUntil([&] { return game.logic("step2").get<bool>(); }, 120));
    game.step(40);
    const std::vector<double> place = game.position("Shower(Clone)");
    EXPECT_NEAR(place[0], 0.0, 1e-4);
    EXPECT_NEAR(place[2], -0.6, 1e-4);
    EXPECT_EQ(game.logic("Count"), 0) << "the patch under the shower when the wash step began";
    std::vector<double> aside = place;
    aside[0] += 0.6;
    game.press(grip);
    game.dragTo("Shower(Clone)", aside, grip);
    EXPECT_EQ(game.logic("Count"), 0) << "leaving counts nothing";
    game.dragTo("Shower(Clone)", place, grip);
    EXPECT_EQ(game.logic("Count"), 1) << "coming back counts";
    game.dragTo("Shower(Clone)", aside, grip);
    game.dragTo("Shower(Clone)", place, grip);
    EXPECT_EQ(game.logic("Count"), 1) << "a washed patch counts no more";
    game.release();
}

// A finger already down when the level starts (still held from the level before) starts the foam
// step at once, but no step ends before the layout has told the controller its amount.
TEST(FloorE2E, AFingerDownFromTheStartDoesNotEndTheFoamStep) {
    DrivenLevel game(kFloor, "early", 1);
    game.request({{"op", "pointer"}, {"phase", "down"}, {"x", 540}, {"y", 900}});
    game.open();
    EXPECT_TRUE(game.logic("step1").get<bool>()) << "the held finger starts the level";
    EXPECT_EQ(game.logic("Amount"), 0);
    game.step(30);
    EXPECT_TRUE(game.logic("step1").get<bool>());
    EXPECT_FALSE(game.has("Praise(Clone)"));
    EXPECT_FALSE(game.has("Shower(Clone)"));
}

} // namespace
} // namespace sq::surface_e2e
