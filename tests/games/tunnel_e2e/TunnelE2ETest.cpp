// Scene "Game7" played end to end by the real squeaky (--headless --drive) on the game's own
// content, the way a player plays it: arrow keys held and let go, and drags on the steering surface
// at the point tap_point gives. The test reads what it needs to judge: where the pieces and their
// gaps are, the tunnel's turn, the level's counters, the store and the trace.
#include "tests/support/DrivenGame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sq::DrivenGame;

constexpr int kFramesPerSecond = 60;
// The keys turn the tunnel this much a frame at 60 frames a second; a drag half a degree a pixel.
constexpr double kKeyDegreesPerFrame = 160.0 / kFramesPerSecond;
constexpr double kDragDegreesPerPixel = 0.5;
constexpr double kPhysicsStep = 0.02;
const std::set<std::string> kMadePieces{"TU7_Half(Clone)", "TU7_Corner(Clone)", "TU7_Slot(Clone)"};
const std::string kFirstOnlyPiece = "TU7_Cross(Clone)";

double wrap180(double degrees) {
    return std::fmod(degrees + 540.0, 360.0) - 180.0;
}

// A record of a player at level 7 with every counter at 1 but MG7.
json recordWith(int mg7) {
    return {{"Level", 7}, {"GameID", 6}, {"MG1", 1}, {"MG2", 1},   {"MG3", 1},
            {"MG4", 1},   {"MG5", 1},    {"MG6", 1}, {"MG7", mg7}, {"Review", 0}};
}

// One driven run of the tunnel: the record, the scene, the player's keys.
class TunnelRun {
public:
    TunnelRun(const std::string& name, unsigned seed, int mg7) : game(name, seed) {
        before = game.store(recordWith(mg7));
        game.loadScene("Main");
        game.step(3);
        // Start-up may have drawn scene 7 itself: wait for this load, not for the name
        const int loads = game.sceneLoads();
        game.loadScene("Game7");
        EXPECT_TRUE(
            game.stepUntil([&] { return game.sceneLoads() > loads && game.sceneName() == "Game7"; }, 10))
            << "scene 7 did not load";
        // The frame in which the level's start calls ran
        game.step();
        started = game.frame();
    }

    json logic(const char* field) { return game.get("GameController", "Logic_7", field); }
    double worldAngle() {
        const json world = game.findName("WORLD ROTATION");
        return world.empty() ? 0.0 : world[0]["rotation"][2].get<double>();
    }
    // The pilot's frame: the key that brings the nearest gap ahead to the capsule, held or let go.
    void steer() {
        const json capsule = game.findTag("Player");
        if (capsule.empty()) {
            return;
        }
        const double want =
            std::atan2(capsule[0]["position"][1].get<double>(), capsule[0]["position"][0].get<double>());
        const json* nearest = nullptr;
        const json gaps = game.findName("Gap");
        for (const json& gap : gaps) {
            const double z = gap["position"][2].get<double>();
            if (z > -0.5 && (nearest == nullptr || z < (*nearest)["position"][2].get<double>())) {
                nearest = &gap;
            }
        }
        const char* key = nullptr;
        if (nearest != nullptr) {
            const double at =
                std::atan2((*nearest)["position"][1].get<double>(), (*nearest)["position"][0].get<double>());
            const double diff = wrap180((at - want) * 180.0 / M_PI);
            key = diff > kKeyDegreesPerFrame / 2    ? "right"
                  : diff < -kKeyDegreesPerFrame / 2 ? "left"
                                                    : nullptr;
        }
        if (key != held_) {
            if (held_ != nullptr) {
                game.key(held_, false);
            }
            if (key != nullptr) {
                game.key(key, true);
            }
            held_ = key;
        }
    }

    DrivenGame game;
    json before;
    long started = 0;

private:
    const char* held_ = nullptr;
};

// ---------------------------------------------------------------------------------------------

struct DifficultyCase {
    const char* name;
    int mg7;
    double speed;
    int amount;
    bool firstMayBeCross;
};

class DifficultyTest : public testing::TestWithParam<DifficultyCase> {};

// The counter sets the speed, the number of pieces and where the first piece is drawn from; a
// stored counter below 1 plays the first row.
TEST_P(DifficultyTest, TheCounterSetsSpeedAmountAndTheFirstPiece) {
    const DifficultyCase& c = GetParam();
    std::set<std::string> firsts;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        TunnelRun run(std::string(c.name) + std::to_string(seed), seed, c.mg7);
        EXPECT_FLOAT_EQ(run.logic("speed").get<float>(), static_cast<float>(c.speed));
        EXPECT_EQ(run.logic("Amount").get<int>(), c.amount);
        const json pieces = run.game.findTag("Content");
        ASSERT_EQ(pieces.size(), 1u) << "one piece at the start";
        firsts.insert(pieces[0]["name"].get<std::string>());
        EXPECT_NEAR(pieces[0]["rotation"][2].get<double>(), 0.0, 1e-4) << "the first piece is not turned";
        EXPECT_TRUE(run.game.logged("MG7 = " + std::to_string(c.mg7)));
        EXPECT_EQ(run.game.get("Level_num", "Label", "text"), "LEVEL 7");
        if (seed == 1) {
            EXPECT_TRUE(run.game.events("haptic").empty()) << "nothing steers by itself";
        }
    }
    for (const std::string& first : firsts) {
        EXPECT_TRUE(kMadePieces.contains(first) || (c.firstMayBeCross && first == kFirstOnlyPiece)) << first;
    }
    EXPECT_EQ(firsts.contains(kFirstOnlyPiece), c.firstMayBeCross) << "over eight seeds";
}

INSTANTIATE_TEST_SUITE_P(
    Tunnel, DifficultyTest,
    testing::Values(DifficultyCase{"First", 1, 1.0, 2, false}, DifficultyCase{"Second", 2, 1.25, 3, false},
                    DifficultyCase{"Third", 3, 1.5, 4, false}, DifficultyCase{"Fourth", 4, 1.75, 5, true},
                    DifficultyCase{"Fifth", 5, 2.0, 6, true}, DifficultyCase{"Ninth", 9, 2.0, 6, true},
                    DifficultyCase{"StoredBelowOne", -2, 1.0, 2, false}),
    [](const testing::TestParamInfo<DifficultyCase>& info) { return std::string(info.param.name); });

// Pieces and segments slide speed x 0.02 in each physics step: five steps in six frames at 60
// frames a second. What they show is drawn ahead between steps, so it moves speed / 60 in every
// frame.
TEST(Tunnel, PiecesSlideByThePhysicsStepAndAreDrawnSmoothly) {
    TunnelRun run("slide", 4, 2);
    const double speed = 1.25;
    const auto pieceZ = [&] { return run.game.findTag("Content")[0]["position"][2].get<double>(); };
    const auto segmentZ = [&] { return run.game.findName("Segment6")[0]["position"][2].get<double>(); };
    const auto drawnZ = [&] {
        const std::string piece = run.game.findTag("Content")[0]["path"].get<std::string>() + "/Look";
        for (const json& look : run.game.findName("Look")) {
            if (look["path"] == piece) {
                return look["position"][2].get<double>();
            }
        }
        ADD_FAILURE() << "no " << piece;
        return 0.0;
    };
    // The first piece was made in the level's start calls: its own start and frame calls come next
    run.game.step();
    double piece = pieceZ();
    double segment = segmentZ();
    double drawn = drawnZ();
    int moving = 0;
    for (int i = 0; i < 12; ++i) {
        run.game.step();
        const double moved = piece - pieceZ();
        EXPECT_TRUE(std::abs(moved) < 1e-5 || std::abs(moved - speed * kPhysicsStep) < 1e-5)
            << "moved " << moved;
        EXPECT_NEAR(segment - segmentZ(), moved, 1e-5) << "segments and pieces move together";
        EXPECT_NEAR(drawn - drawnZ(), speed / kFramesPerSecond, 1e-5) << "the drawn piece moves every frame";
        moving += moved > 0.0 ? 1 : 0;
        piece = pieceZ();
        segment = segmentZ();
        drawn = drawnZ();
    }
    EXPECT_EQ(moving, 10) << "ten physics steps in twelve frames";
}

// The hint comes 0.5 s into the run unless steering began, and goes when it begins.
TEST(Tunnel, TheHintComesAtHalfASecondUnlessSteeringBegan) {
    {
        TunnelRun run("hint", 2, 1);
        run.game.stepUntil([&] { return run.game.frame() >= run.started + 31; }, 40);
        EXPECT_EQ(run.game.createdAt("TU7_HintDrag(Clone)"), run.started + 30);
        run.game.key("left", true);
        run.game.step();
        EXPECT_TRUE(run.logic("gameIsStarted").get<bool>());
        run.game.step();
        EXPECT_TRUE(run.game.findTag("Tip").empty()) << "the hint goes in the frame after the first steering";
        EXPECT_TRUE(run.logic("gameIsStarted").get<bool>());
    }
    {
        TunnelRun run("no-hint", 2, 1);
        run.game.key("right", true);
        run.game.step(40);
        EXPECT_EQ(run.game.createdAt("TU7_HintDrag(Clone)"), -1) << "steering began within 0.5 s";
    }
}

struct SteerCase {
    const char* name;
    const char* key; // held for `frames` frames, or none
    int frames;
    std::vector<double> dragX; // sideways moves, in pixels, one a frame, of a touch on the surface
    bool offSurface;           // the touch lands off the steering surface
    double turned;             // degrees the tunnel turns
};

class SteerTest : public testing::TestWithParam<SteerCase> {};

// Keys turn the tunnel 160 degrees a second, a drag half a degree a pixel, a still touch or a touch
// off the surface nothing; every frame of steering gives a light pulse.
TEST_P(SteerTest, KeysAndDragsTurnTheTunnel) {
    const SteerCase& c = GetParam();
    TunnelRun run(c.name, 6, 1);
    const double before = run.worldAngle();
    const long from = run.game.frame();
    if (c.key != nullptr) {
        run.game.key(c.key, true);
        run.game.step(c.frames);
        run.game.key(c.key, false);
        run.game.step();
    } else {
        std::pair<double, double> at =
            c.offSurface ? std::pair<double, double>{540.0, 120.0} : run.game.tapPoint("SteeringSurface");
        run.game.pointer("down", at);
        run.game.step();
        for (const double dx : c.dragX) {
            at.first += dx;
            run.game.pointer("move", at);
            run.game.step();
        }
        run.game.pointer("up", at);
        run.game.step();
    }
    EXPECT_NEAR(wrap180(run.worldAngle() - before), c.turned, 1e-3);
    int pulses = 0;
    for (const json& e : run.game.events("haptic", from + 1)) {
        pulses += e.value("pulse", "") == "light" ? 1 : 0;
    }
    const std::size_t steeringFrames =
        c.key != nullptr ? static_cast<std::size_t>(c.frames)
        : c.offSurface   ? 0
                         : static_cast<std::size_t>(std::count_if(c.dragX.begin(), c.dragX.end(),
                                                                  [](double dx) { return dx != 0.0; }));
    EXPECT_EQ(static_cast<std::size_t>(pulses), steeringFrames);
    EXPECT_EQ(run.logic("gameIsStarted").get<bool>(), steeringFrames > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tunnel, SteerTest,
    testing::Values(
        SteerCase{"LeftFor30Frames", "left", 30, {}, false, 30 * kKeyDegreesPerFrame},
        SteerCase{"RightFor45Frames", "right", 45, {}, false, -45 * kKeyDegreesPerFrame},
        SteerCase{"DragRight", nullptr, 0, {40.0, 20.0}, false, 60 * kDragDegreesPerPixel},
        SteerCase{"DragLeftThenStill", nullptr, 0, {-30.0, 0.0, 0.0}, false, -30 * kDragDegreesPerPixel},
        SteerCase{"TouchOffTheSurface", nullptr, 0, {80.0, 80.0}, true, 0.0}),
    [](const testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

// Two fingers on the surface in one frame each turn the tunnel by their own movement.
TEST(Tunnel, TwoTouchesInOneFrameEachTurnTheTunnel) {
    TunnelRun run("two-touches", 6, 1);
    const auto at = run.game.tapPoint("SteeringSurface");
    const double before = run.worldAngle();
    const auto finger = [&](int f, const char* phase, double x) {
        run.game.request({{"op", "pointer"}, {"phase", phase}, {"x", x}, {"y", at.second}, {"finger", f}});
    };
    finger(0, "down", at.first - 100.0);
    finger(1, "down", at.first + 100.0);
    run.game.step();
    finger(0, "move", at.first - 80.0);
    finger(1, "move", at.first + 130.0);
    run.game.step();
    EXPECT_NEAR(wrap180(run.worldAngle() - before), (20.0 + 30.0) * kDragDegreesPerPixel, 1e-3);
}

// The steering does not wait for the settings panel to close: the keys still turn the tunnel.
TEST(Tunnel, KeysSteerWhileTheSettingsPanelIsOpen) {
    TunnelRun run("settings", 6, 1);
    run.game.setRequireMiddleOfScreen(false);
    run.game.tap("SettingsButton");
    ASSERT_TRUE(run.game.has("SettingsPanel"));
    const double before = run.worldAngle();
    run.game.key("left", true);
    run.game.step(12);
    run.game.key("left", false);
    run.game.step();
    EXPECT_NEAR(wrap180(run.worldAngle() - before), 12 * kKeyDegreesPerFrame, 1e-3);
}

// Nobody steers, so the first piece hits the capsule: the lose panel in the same frame, a burst,
// capsule and obstacle gone, the world stopped, input inert; Restart loads scene 7 again and the
// store is as it was.
TEST(Tunnel, ACrashShowsTheLosePanelAndRestartReloadsTheRun) {
    TunnelRun run("crash", 3, 2);
    std::size_t obstacles = 0;
    ASSERT_TRUE(run.game.stepUntil(
        [&] {
            const bool dead = run.logic("playerIsDead").get<bool>();
            obstacles = dead ? obstacles : run.game.findTag("Obstacle").size();
            return dead;
        },
        8 * kFramesPerSecond))
        << "the first piece never reached the capsule";
    const long crashed = run.game.frame();
    EXPECT_TRUE(run.game.has("LosePanel")) << "the lose panel comes in the frame of the crash";
    EXPECT_EQ(run.game.createdAt("TU7_Burst(Clone)", crashed), crashed);
    EXPECT_TRUE(run.game.findTag("Player").empty()) << "the capsule is gone";
    EXPECT_EQ(run.game.findTag("Obstacle").size(), obstacles - 1) << "the obstacle it hit is gone";
    EXPECT_EQ(run.logic("speed").get<float>(), 0.0f);
    bool heavy = false;
    for (const json& e : run.game.events("haptic", crashed)) {
        heavy = heavy || e.value("pulse", "") == "heavy";
    }
    EXPECT_TRUE(heavy);

    // Nothing moves any more, whatever the player does
    const double angle = run.worldAngle();
    const double pieceZ = run.game.findTag("Content")[0]["position"][2].get<double>();
    run.game.key("left", true);
    run.game.step(20);
    run.game.key("left", false);
    run.game.drag(run.game.tapPoint("SteeringSurface"), {700.0, 900.0}, 5);
    EXPECT_EQ(run.worldAngle(), angle);
    EXPECT_EQ(run.game.findTag("Content")[0]["position"][2].get<double>(), pieceZ);
    EXPECT_FALSE(run.game.has("Praise(Clone)"));
    EXPECT_NE(run.game.createdAt("TU7_HintDrag(Clone)"), -1) << "nobody steered, so the hint came";
    EXPECT_TRUE(run.game.findTag("Tip").empty()) << "the crash takes the hint away";

    const int loads = run.game.sceneLoads();
    run.game.tap("Restart");
    ASSERT_TRUE(run.game.stepUntil([&] { return run.game.sceneLoads() > loads; }, 10))
        << "Restart did not reload";
    run.game.step();
    EXPECT_EQ(run.game.sceneName(), "Game7");
    EXPECT_FALSE(run.logic("playerIsDead").get<bool>());
    EXPECT_EQ(run.game.findTag("Player").size(), 1u);
    EXPECT_EQ(run.game.store(), run.before) << "a crash counts and saves nothing";
}

// A whole run with the keys: the count, the end piece in the frame the count reaches Amount and no
// piece after it, the completion on its frames and one save.
TEST(Tunnel, AWonRunEndsOnItsFramesAndIsSavedOnce) {
    TunnelRun run("win", 5, 1);
    const int amount = run.logic("Amount").get<int>();
    long counted = -1;
    ASSERT_TRUE(run.game.stepUntil(
        [&] {
            run.steer();
            if (counted < 0 && run.logic("Count").get<int>() >= amount) {
                counted = run.game.frame();
            }
            return run.logic("levelComplete").get<bool>();
        },
        60 * kFramesPerSecond))
        << "the pilot did not win";
    const long complete = run.game.frame();
    EXPECT_FALSE(run.game.has("LosePanel"));
    EXPECT_EQ(run.logic("Count").get<int>(), amount + 1)
        << "the piece already on its way still passes and counts";
    EXPECT_EQ(run.game.createdAt("TU7_Polo(Clone)"), counted)
        << "the end piece comes as the count reaches Amount";
    for (const json& e : run.game.events("create", counted + 1)) {
        EXPECT_FALSE(kMadePieces.contains(e.value("name", ""))) << "a piece made after the end piece";
    }
    EXPECT_EQ(run.logic("speed").get<float>(), 0.0f);

    // The capsule flies to the drain at 3 units a second and the camera rig trails it, 8 % of the
    // way to 1.2 behind it in every frame
    double rigZ = run.game.findName("CameraRig")[0]["position"][2].get<double>();
    json capsule = run.game.findTag("Player")[0]["position"];
    for (int i = 0; i < 10; ++i) {
        run.game.step();
        const json now = run.game.findTag("Player")[0]["position"];
        const double flown = std::hypot(now[1].get<double>() - capsule[1].get<double>(),
                                        now[2].get<double>() - capsule[2].get<double>());
        EXPECT_TRUE(std::abs(flown) < 1e-4 || std::abs(flown - 3.0 * kPhysicsStep) < 1e-4)
            << "flew " << flown;
        const double expected = rigZ + (now[2].get<double>() - 1.2 - rigZ) * 0.08;
        rigZ = run.game.findName("CameraRig")[0]["position"][2].get<double>();
        EXPECT_NEAR(rigZ, expected, 1e-4);
        capsule = now;
    }

    // 0.9 s later the tunnel goes; the burst, the clean drain and the sparkles come at once
    const long after = complete + 54;
    run.game.stepUntil([&] { return run.game.frame() >= after - 1; }, 60);
    EXPECT_FALSE(run.game.findTag("Tunnel").empty()) << "the tunnel went early";
    EXPECT_TRUE(run.game.has("Dirt"));
    run.game.step();
    EXPECT_TRUE(run.game.findTag("Tunnel").empty()) << "the tunnel goes 0.9 s after the finish";
    EXPECT_FALSE(run.game.has("Dirt")) << "the drain is clean";
    EXPECT_EQ(run.game.createdAt("TU7_Burst(Clone)", complete), after);
    bool twinkles = false;
    for (const json& e : run.game.events("particles", after)) {
        twinkles = twinkles || (e.value("frame", -1L) == after && e.value("action", "") == "play");
    }
    EXPECT_TRUE(twinkles) << "the sparkles start with the clean drain";

    // The praise half a second later, then the level ending's own moments
    EXPECT_TRUE(run.game.stepUntil([&] { return !run.game.events("store", complete).empty(); },
                                   8 * kFramesPerSecond));
    EXPECT_TRUE(run.game.findTag("Player").empty()) << "the capsule flew into the drain's sensor";
    EXPECT_FALSE(run.game.has("LosePanel"));
    EXPECT_EQ(run.game.createdAt("Praise(Clone)", complete), after + 30);
    EXPECT_EQ(run.game.createdAt("ConfettiBurst(Clone)", complete), after + 30);
    EXPECT_EQ(run.game.createdAt("CheckMark(Clone)", complete), after + 120);
    EXPECT_EQ(run.game.createdAt("ConfettiFinal(Clone)", complete), after + 150);
    EXPECT_EQ(run.game.events("store", complete)[0]["frame"].get<long>(), after + 360);
    run.game.step(2 * kFramesPerSecond);
    EXPECT_EQ(run.game.events("store", complete).size(), 1u) << "the level is saved once";

    json expected = run.before;
    expected["Level"] = 8;
    expected["MG7"] = 2;
    expected["GameID"] = 7;
    EXPECT_EQ(run.game.store(), expected);
}

// A minute of steering through an endless run (the count is put out of reach first): segments and
// pieces go as fast as they come.
TEST(Tunnel, ObjectCountsStayBoundedOverAMinute) {
    TunnelRun run("minute", 7, 5);
    run.game.request({{"op", "set"},
                      {"object", "GameController"},
                      {"component", "Logic_7"},
                      {"field", "Amount"},
                      {"value", 100000}});
    std::size_t mostSegments = 0;
    std::size_t mostPieces = 0;
    for (int i = 0; i < 60 * kFramesPerSecond; ++i) {
        run.steer();
        run.game.step();
        mostSegments = std::max(mostSegments, run.game.findTag("Tunnel").size());
        mostPieces = std::max(mostPieces, run.game.findTag("Content").size());
    }
    EXPECT_FALSE(run.logic("playerIsDead").get<bool>()) << "the pilot crashed";
    EXPECT_GT(run.logic("Count").get<int>(), 25) << "a piece every two seconds";
    EXPECT_LE(mostSegments, 9u);
    EXPECT_LE(mostPieces, 3u);
}

} // namespace
