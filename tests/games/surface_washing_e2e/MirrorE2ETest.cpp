// The bathroom mirror (scene "Game6") beyond what it shares with the floor: which wall and floor
// each play shows, the fixed thresholds, the mirror's camera and the spray's mist.
#include "tests/games/surface_washing_e2e/DrivenLevel.h"

#include <cmath>
#include <numbers>

namespace sq::surface_e2e {
namespace {

// The element of LIST ("SW6_Wall", "SW6_Floor") in the scene: its number, 0 for none or several.
int shown(DrivenLevel& game, const std::string& list) {
    int found = 0;
    int copies = 0;
    for (int n = 0; n <= 4; ++n) {
        if (game.has(list + std::to_string(n) + "(Clone)")) {
            found = n;
            ++copies;
        }
    }
    return copies == 1 ? found : 0;
}

// Plays 1-3 pair wall and floor 1-3; later plays draw each of them from 1-3 on its own; a stored
// counter below 1 shows the first pair. Both are there from the first frame.
TEST(MirrorE2E, WallAndFloorFollowTheCounter) {
    struct Play {
        int counter;
        unsigned seed;
        int pair; // 0: each drawn from 1-3
        int logged;
    };
    const Play plays[] = {{1, 1, 1, 1},   {2, 1, 2, 2}, {3, 1, 3, 3},   {0, 1, 1, 1},
                          {-2, 1, 1, -2}, {4, 1, 0, 4}, {4, 2, 0, 4},   {5, 3, 0, 5},
                          {6, 4, 0, 6},   {9, 5, 0, 9}, {20, 6, 0, 20}, {7, 7, 0, 7}};
    bool apart = false;
    for (const Play& p : plays) {
        SCOPED_TRACE(testing::Message() << "counter " << p.counter << ", seed " << p.seed);
        DrivenLevel game(kMirror, "pair", p.counter, p.seed);
        game.open();
        EXPECT_TRUE(game.logged("MG6 = " + std::to_string(p.logged)));
        const int wall = shown(game, "SW6_Wall");
        const int floor = shown(game, "SW6_Floor");
        if (p.pair > 0) {
            EXPECT_EQ(wall, p.pair);
            EXPECT_EQ(floor, p.pair);
        } else {
            EXPECT_GE(wall, 1);
            EXPECT_LE(wall, 3);
            EXPECT_GE(floor, 1);
            EXPECT_LE(floor, 3);
            apart = apart || wall != floor;
        }
        EXPECT_GE(game.find("component", "Sensor_6").size(), 12u) << "every wall holds at least 12 smudges";
        EXPECT_TRUE(game.has("Spray(Clone)"));
        game.step();
        EXPECT_EQ(game.get("Level_num", "Label", "text"), "LEVEL 6");
    }
    EXPECT_TRUE(apart) << "the drawn wall and floor always match";
}

// 11 contacts end the foam step and 12 the wash step, whatever the wall; each ends in the frame of
// its last contact and the count starts again.
TEST(MirrorE2E, ElevenThenTwelveContactsEndTheSteps) {
    DrivenLevel game(kMirror, "thresholds", 2);
    game.open();
    game.step(5);
    const auto grip = game.tapPoint("Backdrop");
    struct Step {
        const char* tool;
        const char* flag;
        int threshold;
    };
    for (const Step s : {Step{"Spray(Clone)", "step1", 11}, Step{"Rag(Clone)", "step2", 12}}) {
        SCOPED_TRACE(s.flag);
        if (std::string(s.flag) == "step2") {
            ASSERT_TRUE(game.stepUntil([&] { return game.logic("step2").get<bool>(); }, 120));
            game.step(40);
        }
        game.press(grip);
        int last = 0;
        bool ended = false;
        // Each pass visits every smudge left; a visit stops in the frame of any new contact
        for (int pass = 0; pass < 3 && !ended; ++pass) {
            for (const json& sensor : game.find("component", "Sensor_6")) {
                ASSERT_TRUE(game.dragTo(s.tool, sensor["position"].get<std::vector<double>>(), grip, [&] {
                    ended = !game.logic(s.flag).get<bool>();
                    return ended || game.logic("Count").get<int>() != last;
                }));
                if (ended) {
                    EXPECT_EQ(last, s.threshold - 1);
                    EXPECT_EQ(game.logic("Count"), 0);
                    break;
                }
                last = game.logic("Count").get<int>();
                EXPECT_LT(last, s.threshold);
            }
        }
        EXPECT_TRUE(ended);
        game.release();
    }
    EXPECT_TRUE(game.logic("levelComplete").get<bool>());
}

// The mirror's camera looks along the player's view reflected in the glass, wherever the player's
// camera is as it leans in and pulls back: its forward is the view direction with z turned over.
TEST(MirrorE2E, MirrorCameraFollowsTheReflectedView) {
    DrivenLevel game(kMirror, "mirror", 1);
    game.open();
    const auto forwardOf = [](const std::vector<double>& euler) {
        const double x = euler[0] * std::numbers::pi / 180.0;
        const double y = euler[1] * std::numbers::pi / 180.0;
        return std::vector<double>{std::sin(y) * std::cos(x), -std::sin(x), std::cos(y) * std::cos(x)};
    };
    const auto expectReflected = [&](const char* when) -> std::vector<double> {
        SCOPED_TRACE(when);
        const std::vector<double> eye = game.position("Main Camera");
        const std::vector<double> glass = game.position("Mirror");
        std::vector<double> d{eye[0] - glass[0], eye[1] - glass[1], eye[2] - glass[2]};
        const double length = std::hypot(d[0], d[1], d[2]);
        for (double& v : d) {
            v /= length;
        }
        const json cam = game.findName("MirrorCam");
        if (cam.size() != 1u) {
            ADD_FAILURE() << "no MirrorCam";
            return {0.0, 0.0, 0.0};
        }
        const std::vector<double> forward = forwardOf(cam[0]["rotation"].get<std::vector<double>>());
        EXPECT_NEAR(forward[0], -d[0], 1e-3);
        EXPECT_NEAR(forward[1], -d[1], 1e-3);
        EXPECT_NEAR(forward[2], d[2], 1e-3);
        return forward;
    };
    game.step();
    const std::vector<double> atStart = expectReflected("the start view, off to the right");
    EXPECT_LT(atStart[0], -0.01) << "a player to the right sees the left of the room";
    game.press(game.tapPoint("Backdrop"));
    game.step(30);
    expectReflected("leaning in");
    game.step(60);
    const std::vector<double> inFront = expectReflected("in front of the glass");
    EXPECT_NEAR(inFront[0], 0.0, 1e-3);
    game.release();
    EXPECT_EQ(game.get("MirrorCam", "Camera", "targetTexture"), "SW6_MirrorView");
}

// Dragging the spray squeezes its trigger: the mist plays with a warning pulse on every squeeze
// (one each half second the finger moves, not one a frame); letting go stops the mist.
TEST(MirrorE2E, TheSprayMistsWhileDragged) {
    DrivenLevel game(kMirror, "mist", 1);
    game.open();
    game.step(5);
    const auto grip = game.tapPoint("Backdrop");
    game.press(grip);
    const long from = game.frame();
    for (int i = 0; i < 64; ++i) {
        game.move(i % 16 < 8 ? 4.0 : -4.0, 0.0);
    }
    std::vector<long> squeezes;
    for (const json& e : game.events("haptic", from)) {
        if (e.value("pulse", "") == "warning") {
            squeezes.push_back(e["frame"].get<long>());
        }
    }
    ASSERT_EQ(squeezes.size(), 3u);
    // The clip's first frame advances it too: its laps begin 29 and 59 frames after the first
    EXPECT_EQ(squeezes[0], from) << "the first squeeze comes with the first drag";
    EXPECT_EQ(squeezes[1], from + 29);
    EXPECT_EQ(squeezes[2], from + 59);
    const json mist = game.request({{"op", "particles"}, {"object", "Mist"}})["systems"];
    ASSERT_EQ(mist.size(), 1u);
    EXPECT_TRUE(mist[0]["playing"].get<bool>());
    game.release();
    game.step();
    EXPECT_FALSE(
        game.request({{"op", "particles"}, {"object", "Mist"}})["systems"][0]["playing"].get<bool>());
}

} // namespace
} // namespace sq::surface_e2e
