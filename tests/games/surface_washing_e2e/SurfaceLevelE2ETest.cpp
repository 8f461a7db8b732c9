// The two surface-washing levels played end to end by the real squeaky, with pointer input only:
// what both levels share runs once per level (the hint, the first touch, the drag and its bounds,
// the sensors, the hand-over, the completion and its save, the settings panel, quitting).
#include "tests/games/surface_washing_e2e/DrivenLevel.h"

#include <cmath>

namespace sq::surface_e2e {
namespace {

struct Bounds {
    double minX, maxX, minAlong, maxAlong;
};

// What the shared tests need to know of each level beyond LevelUnderTest.
struct Case {
    const LevelUnderTest* level;
    const char* name;
    std::vector<double> foamStart; // where the foam tool is made
    std::vector<double> washPlace; // where the wash tool settles
    double washEnterX;             // where it waits during the hand-over
    Bounds foam;
    Bounds wash;
    std::pair<double, double> miss; // a screen point whose ray meets no collider (start view)
    const char* washMoveClip;       // "" when the wash tool has none
    const char* washClipObject;
};

const Case kCases[] = {
    {&kFloor,
     "Floor",
     {0.0, 0.0, -0.6},
     {0.0, 0.0, -0.6},
     4.0,
     {-0.85, 0.85, -3.2, 1.8},
     {-0.8, 1.5, -3.2, 2.2},
     {540.0, 1760.0},
     "",
     ""},
    {&kMirror,
     "Mirror",
     {0.0, 2.75, 1.5},
     {0.0, 3.05, 2.8},
     -4.0,
     {-0.6, 0.6, 2.7, 4.0},
     {-0.47, 0.55, 3.0, 4.25},
     {540.0, 1800.0},
     "RagAnim",
     "RagModel3D"},
};

class SurfaceLevelTest : public ::testing::TestWithParam<Case> {
protected:
    const Case& c() const { return GetParam(); }
    const LevelUnderTest& level() const { return *GetParam().level; }
    std::string name(const std::string& what) const { return std::string(GetParam().name) + "-" + what; }

    // A press over the backdrop that the ray from the camera meets first.
    std::pair<double, double> grip(DrivenLevel& game) { return game.tapPoint("Backdrop"); }

    // The dirt sensors left, nearest the foam tool first.
    std::vector<std::vector<double>> sensors(DrivenLevel& game) {
        std::vector<std::vector<double>> out;
        for (const json& s : game.find("component", level().sensor)) {
            out.push_back(s["position"].get<std::vector<double>>());
        }
        return out;
    }

    // Visits sensors with TOOL until FLAG ("step1" / "step2") turns false; the frame it did.
    long finishStep(DrivenLevel& game, const char* tool, const char* flag) {
        const auto at = grip(game);
        game.press(at);
        long ended = -1;
        const auto over = [&] {
            if (ended < 0 && !game.logic(flag).get<bool>()) {
                ended = game.frame();
            }
            return ended >= 0;
        };
        for (const auto& target : sensors(game)) {
            if (over()) {
                break;
            }
            // The tool reaches every sensor's centre: on it from the side, then a little beyond
            game.dragTo(tool, target, at, over);
        }
        game.release();
        EXPECT_GE(ended, 0) << flag << " never ended after visiting every sensor";
        return ended;
    }

    static double along(const std::vector<double>& p, const LevelUnderTest& l) {
        return p[static_cast<std::size_t>(l.alongAxis)];
    }
};

// Hint 1 comes 1.5 s after the level starts unless the player has touched; a touch removes it.
TEST_P(SurfaceLevelTest, HintComesAfterTheWaitUnlessThePlayerStarted) {
    struct Wait {
        int pressAfter; // frames after the start frame; -1: the player waits
    };
    for (const Wait w : {Wait{-1}, Wait{30}, Wait{89}}) {
        SCOPED_TRACE(w.pressAfter);
        DrivenLevel game(level(), name("hint" + std::to_string(w.pressAfter)), 1);
        const long start = game.open();
        if (w.pressAfter >= 0) {
            game.step(static_cast<int>(start + w.pressAfter - game.frame()) - 1);
            game.press(grip(game));
            EXPECT_TRUE(game.logic("step1").get<bool>());
        }
        game.step(static_cast<int>(start + 100 - game.frame()));
        const long shown = game.firstFrame("create", "name", level().hint);
        if (w.pressAfter < 0) {
            EXPECT_EQ(shown, start + 90) << "the hint waits 1.5 s";
            game.press(grip(game));
            const long pressed = game.frame();
            game.step();
            EXPECT_EQ(game.firstFrame("destroy", "name", level().hint), pressed + 1)
                << "the hint goes once the touch is seen";
        } else {
            EXPECT_EQ(shown, -1) << "no hint once the player has begun";
        }
        game.release();
    }
}

// A press whose ray meets nothing neither starts the level nor moves the tool nor plays the rest
// clip; over the backdrop it starts the foam step and the cloud goes.
TEST_P(SurfaceLevelTest, APressOverNothingDoesNotStart) {
    DrivenLevel game(level(), name("miss"), 1);
    game.open();
    game.step(5);
    const std::vector<double> before = game.position(level().foamTool);
    const long pressed = game.frame() + 1;
    game.press(c().miss);
    for (int i = 0; i < 10; ++i) {
        game.move(12.0, 12.0);
    }
    EXPECT_FALSE(game.logic("gameIsStarted1").get<bool>());
    EXPECT_FALSE(game.logic("step1").get<bool>());
    EXPECT_EQ(game.position(level().foamTool), before) << "the tool moved on a miss";
    EXPECT_TRUE(game.has("Cloud1")) << "the cloud went on a miss";
    EXPECT_EQ(game.firstFrame("clip", "clip", "CameraStart", pressed), -1);
    game.release();

    game.press(grip(game));
    EXPECT_TRUE(game.logic("step1").get<bool>());
    EXPECT_TRUE(game.logic("gameIsStarted1").get<bool>());
    EXPECT_EQ(game.firstFrame("clip", "clip", "CameraStart", pressed), game.frame());
    game.step(31);
    EXPECT_FALSE(game.has("Cloud1")) << "the cloud is gone half a second after the start";
    game.release();
}

// The foam tool moves by the finger's movement / 200 (floor) or / 300 (mirror), in x and in the
// level's along axis, and stays on a bound while the finger pushes on; it comes back at once.
TEST_P(SurfaceLevelTest, FoamToolFollowsTheDragWithinItsBounds) {
    DrivenLevel game(level(), name("drag"), 1);
    game.open();
    const auto at = grip(game);
    game.press(at);
    const double ppu = level().pixelsPerUnit;
    const int axis = level().alongAxis;
    const int still = axis == 1 ? 2 : 1; // the axis the tool never moves along
    struct Push {
        double dx, dy;   // pixels, in frames of at most 20 pixels, re-gripping when needed
        double x, along; // where the tool is afterwards
    };
    const Bounds& b = c().foam;
    const double x0 = c().foamStart[0];
    const double a0 = c().foamStart[static_cast<std::size_t>(axis)];
    const Push pushes[] = {
        {100.0, 0.0, x0 + 100.0 / ppu, a0},    // within the bounds: exactly drag / ppu
        {500.0, 0.0, b.maxX, a0},              // pushed past the right bound: stays on it
        {-60.0, 0.0, b.maxX - 60.0 / ppu, a0}, // back at once by the reverse drag
        {-900.0, 0.0, b.minX, a0},             // the left bound
        {0.0, 900.0, b.minX, b.maxAlong},      // the far bound
        {0.0, -40.0, b.minX, b.maxAlong - 40.0 / ppu},
        {0.0, -1600.0, b.minX, b.minAlong}, // the near bound
    };
    for (const Push& p : pushes) {
        SCOPED_TRACE(testing::Message() << "push " << p.dx << ", " << p.dy);
        game.push(p.dx, p.dy, at);
        ASSERT_TRUE(game.logic("step1").get<bool>()) << "the pushes ended the foam step";
        const std::vector<double> now = game.position(level().foamTool);
        EXPECT_NEAR(now[0], p.x, 1e-4);
        EXPECT_NEAR(now[static_cast<std::size_t>(axis)], p.along, 1e-4);
        EXPECT_NEAR(now[static_cast<std::size_t>(still)], c().foamStart[static_cast<std::size_t>(still)],
                    1e-6);
    }
    game.release();
}

// Each sensor counts once per step, and one the tool already covers when the step begins counts
// only after the tool has left it and come back.
TEST_P(SurfaceLevelTest, SensorsCountTheirFirstEntryOnce) {
    DrivenLevel game(level(), name("once"), 1);
    game.open();
    game.step(5);
    const auto at = grip(game);
    game.press(at);
    EXPECT_EQ(game.logic("Count"), 0) << "the sensor under the tool when the step begins";
    const std::vector<double> start = game.position(level().foamTool);
    std::vector<double> aside = start;
    aside[0] += 0.5;
    game.dragTo(level().foamTool, aside, at);
    EXPECT_EQ(game.logic("Count"), 0) << "leaving counts nothing";
    game.dragTo(level().foamTool, start, at);
    EXPECT_EQ(game.logic("Count"), 1) << "coming back counts";
    game.dragTo(level().foamTool, aside, at);
    game.dragTo(level().foamTool, start, at);
    EXPECT_EQ(game.logic("Count"), 1) << "a second entry in the same step counts nothing";
    game.release();
}

// The foam tool's clips: the moving one starts once however many frames the drag lasts, the
// resting one once however many frames the finger is up; a selection pulse every moving frame.
TEST_P(SurfaceLevelTest, ToolClipsStartOnceAndPulsesComeEachMovingFrame) {
    DrivenLevel game(level(), name("clips"), 1);
    game.open();
    game.press(grip(game));
    const long from = game.frame();
    for (int i = 0; i < 40; ++i) {
        game.move(i % 20 < 10 ? 6.0 : -6.0, 0.0);
    }
    const json object = game.findName(level().clipObject);
    ASSERT_EQ(object.size(), 1u);
    const long id = object[0]["id"].get<long>();
    const auto clipStarts = [&](const char* clip, long since) {
        int n = 0;
        for (const json& e : game.trace()) {
            n += e.value("kind", "") == "clip" && e.value("clip", "") == clip &&
                 e.value("object", -1L) == id && e.value("frame", -1L) >= since;
        }
        return n;
    };
    const auto pulses = [&](const char* pulse, long since, long until) {
        int n = 0;
        for (const json& e : game.trace()) {
            const long f = e.value("frame", -1L);
            n += e.value("kind", "") == "haptic" && e.value("pulse", "") == pulse && f >= since && f <= until;
        }
        return n;
    };
    EXPECT_EQ(clipStarts(level().moveClip, from), 1);
    EXPECT_EQ(pulses("selection", from, game.frame()), 41) << "the press and 40 moving frames";
    game.release();
    const long released = game.frame();
    game.step(60);
    EXPECT_EQ(clipStarts(level().restClip, released), 1);
    EXPECT_EQ(pulses("selection", released, game.frame()), 0);
}

// From the foam step's last contact: the praise and its confetti at once, the foam tool shrinks,
// the wash tool waits at its entry x for 1 s and slides in; the wash step begins 1.5 s in, and
// nothing counts or moves before it. The second hint comes 2.5 s in when the player waits.
TEST_P(SurfaceLevelTest, HandOverBetweenTheSteps) {
    DrivenLevel game(level(), name("handover"), 1);
    game.open();
    game.step(5);
    const long ended = finishStep(game, level().foamTool, "step1");
    ASSERT_GE(ended, 0);
    EXPECT_EQ(game.logic("Count"), 0) << "the count starts again";
    EXPECT_EQ(game.firstFrame("create", "name", "Praise(Clone)", ended), ended);
    EXPECT_EQ(game.firstFrame("create", "name", level().washTool, ended), ended);
    EXPECT_EQ(game.firstFrame("particles", "action", "play", ended), ended) << "the bubbles play";

    // The player keeps dragging through the hand-over: nothing moves, nothing counts
    const auto at = grip(game);
    game.press(at);
    const std::vector<double> waiting = game.position(level().washTool);
    EXPECT_NEAR(waiting[0], c().washEnterX, 1e-4) << "the wash tool waits at its entry x";
    while (game.frame() < ended + 59) {
        game.move(game.frame() % 2 == 0 ? 15.0 : -15.0, 0.0);
    }
    EXPECT_NEAR(game.position(level().washTool)[0], c().washEnterX, 1e-4) << "it waits a second";
    const std::vector<double> foamTool =
        game.findName(level().foamTool)[0]["scale"].get<std::vector<double>>();
    EXPECT_EQ(foamTool, (std::vector<double>{0.0, 0.0, 0.0})) << "the foam tool shrank away and stays";
    while (game.frame() < ended + 89) {
        game.move(game.frame() % 2 == 0 ? 15.0 : -15.0, 0.0);
        EXPECT_FALSE(game.logic("step2").get<bool>());
        EXPECT_EQ(game.logic("Count"), 0) << "a contact in the hand-over counted";
    }
    game.release();
    game.step();
    EXPECT_TRUE(game.logic("step2").get<bool>()) << "the wash step begins 1.5 s in";
    EXPECT_FALSE(game.logic("gameIsStarted2").get<bool>()) << "no finger moved the wash tool yet";
    game.step(static_cast<int>(ended + 121 - game.frame()));
    const std::vector<double> placed = game.position(level().washTool);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(placed[i], c().washPlace[i], 1e-4) << "axis " << i;
    }
    game.step(static_cast<int>(ended + 151 - game.frame()));
    EXPECT_EQ(game.firstFrame("create", "name", level().hint, ended), ended + 150) << "hint 2 after 2.5 s";
    EXPECT_EQ(game.firstFrame("particles", "action", "play", ended + 1), -1);
}

// Hint 2 comes 2.5 s after the foam step ended unless the wash tool has been taken by then; once
// shown, the first press that takes the wash tool removes it in the next frame.
TEST_P(SurfaceLevelTest, SecondHintWaitsForTheWashTool) {
    for (const int moveAfter : {-1, 100, 149}) {
        SCOPED_TRACE(moveAfter);
        DrivenLevel game(level(), name("hint2-" + std::to_string(moveAfter)), 1);
        game.open();
        game.step(5);
        const long ended = finishStep(game, level().foamTool, "step1");
        ASSERT_GE(ended, 0);
        const auto at = grip(game);
        if (moveAfter >= 0) {
            game.step(static_cast<int>(ended + moveAfter - game.frame()) - 1);
            game.press(at);
            game.move(6.0, 0.0);
            EXPECT_TRUE(game.logic("gameIsStarted2").get<bool>());
            game.release();
            game.step(static_cast<int>(ended + 160 - game.frame()));
            EXPECT_EQ(game.firstFrame("create", "name", level().hint, ended), -1)
                << "no hint once the player has begun";
            continue;
        }
        game.step(static_cast<int>(ended + 200 - game.frame()));
        EXPECT_EQ(game.firstFrame("create", "name", level().hint, ended), ended + 150);
        EXPECT_EQ(game.firstFrame("destroy", "name", level().hint, ended), -1)
            << "the hint waits for the player";
        game.press(at);
        const long pressed = game.frame();
        game.move(6.0, 0.0);
        EXPECT_EQ(game.firstFrame("destroy", "name", level().hint, ended), pressed + 1);
        EXPECT_EQ(game.count("destroy", "name", level().hint, ended), 1);
        game.release();
    }
}

// The wash tool follows the drag within its own bounds and plays its own clip (the rag only).
TEST_P(SurfaceLevelTest, WashToolFollowsTheDragWithinItsBounds) {
    DrivenLevel game(level(), name("washdrag"), 1);
    game.open();
    game.step(5);
    const long ended = finishStep(game, level().foamTool, "step1");
    ASSERT_GE(ended, 0);
    game.step(static_cast<int>(ended + 125 - game.frame()));
    const auto at = grip(game);
    game.press(at);
    const double ppu = level().pixelsPerUnit;
    const std::size_t axis = static_cast<std::size_t>(level().alongAxis);
    const Bounds& b = c().wash;
    const std::vector<double> start = game.position(level().washTool);
    game.move(16.0, -12.0);
    std::vector<double> now = game.position(level().washTool);
    EXPECT_NEAR(now[0], start[0] + 16.0 / ppu, 1e-4);
    EXPECT_NEAR(now[axis], start[axis] - 12.0 / ppu, 1e-4);
    EXPECT_TRUE(game.logic("gameIsStarted2").get<bool>()) << "the first move marks the wash step begun";
    if (c().washMoveClip[0] != '\0') {
        EXPECT_EQ(game.count("clip", "clip", c().washMoveClip, ended), 1);
    }
    struct Push {
        double dx, dy, x, along;
    };
    for (const Push& p : {Push{800.0, 0.0, b.maxX, now[axis]}, Push{-1200.0, 0.0, b.minX, now[axis]},
                          Push{0.0, 1200.0, b.minX, b.maxAlong}, Push{0.0, -1800.0, b.minX, b.minAlong}}) {
        SCOPED_TRACE(testing::Message() << "push " << p.dx << ", " << p.dy);
        game.push(p.dx, p.dy, at);
        if (!game.logic("step2").get<bool>()) {
            break; // the pushes washed the surface clean; the bounds seen so far held
        }
        now = game.position(level().washTool);
        EXPECT_NEAR(now[0], p.x, 1e-4);
        EXPECT_NEAR(now[axis], p.along, 1e-4);
    }
    game.release();
}

// The wash step's last contact: the dirt goes, sparkles, the wash tool slides out and goes, the
// camera's closing clip, the final confetti and the check mark, and one save with the level and
// this mini-game counted and nothing else changed.
TEST_P(SurfaceLevelTest, CompletionTimelineAndSave) {
    const std::map<std::string, int> others{{"MG1", 7}, {"MG3", 4}, {"MG5", 9}, {"Review", 1}};
    DrivenLevel game(level(), name("complete"), 2, 1, others);
    game.open();
    game.step(5);
    const long foamEnded = finishStep(game, level().foamTool, "step1");
    ASSERT_GE(foamEnded, 0);
    game.step(static_cast<int>(foamEnded + 125 - game.frame()));
    const long done = finishStep(game, level().washTool, "step2");
    ASSERT_GE(done, 0);
    EXPECT_TRUE(game.logic("levelComplete").get<bool>());
    EXPECT_EQ(game.logic("Count"), 0);
    EXPECT_TRUE(game.find("tag", "Dirt").empty()) << "the remaining dirt vanishes";
    EXPECT_EQ(game.firstFrame("clip", "clip", "CameraEnd", done), done + 1);
    game.step(static_cast<int>(done + 1 + 300 - game.frame()) + 2);
    EXPECT_EQ(game.firstFrame("destroy", "name", level().washTool, done), done + 120);
    EXPECT_EQ(game.firstFrame("create", "name", "CheckMark(Clone)", done), done + 1 + 60);
    EXPECT_EQ(game.firstFrame("create", "name", "ConfettiFinal(Clone)", done), done + 1 + 90);
    EXPECT_EQ(game.firstFrame("store", "", "", done), done + 1 + 300);
    int saves = 0;
    for (const json& e : game.trace()) {
        saves += e.value("kind", "") == "store" && e.value("frame", -1L) > done;
    }
    EXPECT_EQ(saves, 1);
    const json values = game.store();
    EXPECT_EQ(values.value("Level", 0), level().number + 1);
    EXPECT_EQ(values.value(level().counter, 0), 3);
    EXPECT_EQ(values.value("GameID", 0), level().number);
    for (const auto& [key, value] : others) {
        EXPECT_EQ(values.value(key, -1), value) << key;
    }
    for (const char* key : {"MG2", "MG4", "MG6", "MG7"}) {
        if (std::string(key) != level().counter) {
            EXPECT_EQ(values.value(key, -1), 1) << key;
        }
    }
}

// While the settings panel is open a press over the backdrop does nothing at all.
TEST_P(SurfaceLevelTest, NothingHappensWhileTheSettingsPanelIsOpen) {
    DrivenLevel game(level(), name("settings"), 1);
    game.open();
    game.step(5);
    const json button = game.request({{"op", "tap_point"}, {"object", "SettingsButton"}});
    ASSERT_TRUE(button.is_object());
    game.press({button["x"].get<double>(), button["y"].get<double>()});
    game.release();
    ASSERT_TRUE(game.request({{"op", "get"},
                              {"object", "Interface"},
                              {"component", "UI"},
                              {"field", "isSettings"}})["value"]
                    .get<bool>());
    const std::vector<double> before = game.position(level().foamTool);
    const long from = game.frame();
    game.press(grip(game));
    for (int i = 0; i < 20; ++i) {
        game.move(10.0, 10.0);
    }
    game.release();
    game.step(10);
    EXPECT_FALSE(game.logic("step1").get<bool>());
    EXPECT_EQ(game.position(level().foamTool), before);
    EXPECT_EQ(game.count("haptic", "pulse", "selection", from), 0);
    EXPECT_EQ(game.firstFrame("clip", "clip", level().restClip, from), -1) << "not even the resting clip";

    const json close = game.request({{"op", "tap_point"}, {"object", "Close"}});
    ASSERT_TRUE(close.is_object());
    game.press({close["x"].get<double>(), close["y"].get<double>()});
    game.release();
    game.press(grip(game));
    EXPECT_TRUE(game.logic("step1").get<bool>()) << "the level answers again once the panel is closed";
    game.release();
}

// Quitting in the middle of a level stores nothing: the record read by a new run is the one set.
TEST_P(SurfaceLevelTest, QuittingMidLevelStoresNothing) {
    std::string dataDir;
    std::string before;
    {
        DrivenLevel game(level(), name("quit"), 2);
        game.open();
        game.step(5);
        finishStep(game, level().foamTool, "step1");
        game.step(120);
        before = game.store().dump();
        dataDir = game.dataDir();
    }
    const ChildRun next = runSqueaky(
        SQUEAKY_BINARY,
        {"--headless", "--drive", "--content", SQUEAKY_SOURCE_DIR "/content", "--data-dir", dataDir},
        "{\"op\": \"store\"}\n{\"op\": \"quit\"}\n");
    const json answer = json::parse(next.out.substr(0, next.out.find('\n')), nullptr, false);
    ASSERT_TRUE(answer.is_object()) << next.out;
    EXPECT_EQ(answer["values"].dump(), before);
    EXPECT_EQ(answer["values"].value("Level", 0), level().number);
    EXPECT_EQ(answer["values"].value(level().counter, 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, SurfaceLevelTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace sq::surface_e2e
