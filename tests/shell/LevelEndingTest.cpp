// The level ending every mini-game shares, through a stand-in controller in each of the seven
// scenes: the timeline of each row (check mark, final confetti, next scene), the record saved key
// by key, the order of mini-games over a whole run, the cloud's removal and the advert's paths.
#include "ShellFixture.h"
#include "shell/InterstitialAd.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gmock/gmock.h>

namespace sq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

constexpr int kFps = 60;

// Rounded and not cut off, so a float product that lands just under a whole number still gives
// that number: 1.5 s is 90 frames.
long framesFor(float seconds) {
    return std::lround(seconds * kFps);
}

class LevelEndingFixture : public ShellFixture {
protected:
    // Opens mini-game N's scene and runs its start frame.
    void play(int game) {
        open(game);
        frames(1);
    }
    void win() { call("GameController", "Win"); }
    // Runs until the next scene event after the events seen so far; its frame, -1 when none came.
    long runToNextScene(int limit = 800) {
        // Earlier scene events stay in the list, so a new one is recognised by the count going up.
        // The condition reads the count afresh each frame.
        const std::size_t before = eventsOf("scene").size();
        runUntil([&] { return eventsOf("scene").size() > before; }, limit);
        const std::vector<nlohmann::json> scenes = eventsOf("scene");
        return scenes.size() > before ? scenes.back()["frame"].get<long>() : -1;
    }
    SettingsValues storedValues() {
        // A second store reads the folder again, so the values are those that reached the disk,
        // not those held in memory by the running one.
        SettingsStore reread(folder, PosixFileSystem::instance());
        reread.load();
        return reread.values();
    }
};

// The waits are in seconds and all count from the win, not from one another: the row of mini-game
// 1 puts the check mark at frame 90, the confetti at 120 and the next scene at 300.
struct EndingRow {
    int game;
    float checkWait;
    float confettiWait;
    float nextWait;
    Vec3 confettiAt;
};

// Found by GoogleTest through the argument type; a failing row is then named by its mini-game and
// not printed as raw bytes.
void PrintTo(const EndingRow& row, std::ostream* os) {
    *os << "mini-game " << row.game;
}

class LevelEndingRowTest : public LevelEndingFixture, public ::testing::WithParamInterface<EndingRow> {};

TEST_P(LevelEndingRowTest, CheckConfettiAndNextSceneComeOnTime) {
    const EndingRow& row = GetParam();
    initialiseAdverts();
    // Past level 7 the next scene is drawn from the pool, so the list is filled with seven entries
    // for the ending to take one from.
    Achievement::level = 10;
    Achievement::sceneList = {0, 1, 2, 3, 4, 5, 6};
    Achievement::counter(row.game) = 4;
    play(row.game);
    // Waits until the advert is loaded, so that the ending has one to show. This takes more than
    // two seconds of the level, which is why the timeline is measured from the win and not from
    // the start.
    ASSERT_TRUE(
        runUntil([this] { return !eventsOf("ad").empty() && eventsOf("ad").back()["call"] == "loaded"; }));

    const long started = frame();
    win();
    // Stops in the very frame the confetti appears, so the frame count can be compared exactly.
    // The limit of 400 is well beyond the longest confetti wait, 2.5 s or 150 frames.
    ASSERT_TRUE(runUntil([this] { return find("TestConfettiFinal(Clone)").valid(); }, 400));
    EXPECT_EQ(frame() - started, framesFor(row.confettiWait));
    const Vec3 at = find("TestConfettiFinal(Clone)").position();
    EXPECT_NEAR(at.x, row.confettiAt.x, 1e-5f);
    EXPECT_NEAR(at.y, row.confettiAt.y, 1e-5f);
    EXPECT_NEAR(at.z, row.confettiAt.z, 1e-5f);

    const long next = runToNextScene();
    // The check mark comes before the confetti and is already past by now, so its frame is read
    // from the recorded events.
    EXPECT_EQ(frameOf("create", "name", "TestCheck(Clone)") - started, framesFor(row.checkWait));
    EXPECT_EQ(next - started, framesFor(row.nextWait));
    // The advert is asked for before the scene changes, in the same frame
    const long shown = indexOf("ad", "call", "show");
    // A missing show would give -1, which would pass the order check below.
    ASSERT_GE(shown, 0);
    long loaded = -1;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Keeps the position of the last scene event, because the opening of the mini-game has
        // left one in the list too.
        loaded = events[i]["kind"] == "scene" ? static_cast<long>(i) : loaded;
    }
    EXPECT_LT(shown, loaded);
    EXPECT_EQ(events[static_cast<std::size_t>(shown)]["frame"], next);

    // Level 10 draws: the scene loaded is the one drawn, and the record is stored with it
    EXPECT_EQ(engine->sceneIndex(), Achievement::sceneNum);
    // Seven entries less the one drawn.
    EXPECT_EQ(Achievement::sceneList.size(), 6u);
    const SettingsValues stored = storedValues();
    EXPECT_EQ(stored.at("Level"), 11);
    // The mini-game just won, not the one drawn to come next.
    EXPECT_EQ(stored.at("GameID"), row.game);
    EXPECT_EQ(stored.at("MG" + std::to_string(row.game)), 5);
}

// The longest row takes 6 s, or 360 frames, which leaves room within the 800 frames that
// runToNextScene allows.
INSTANTIATE_TEST_SUITE_P(EveryMiniGame, LevelEndingRowTest,
                         ::testing::Values(EndingRow{1, 1.5f, 2.0f, 5.0f, {0.07f, 2.6f, -3.0f}},
                                           EndingRow{2, 1.0f, 1.5f, 5.0f, {0.05f, 8.55f, -5.6f}},
                                           EndingRow{3, 0.5f, 1.0f, 5.0f, {0.7f, 3.3f, -4.5f}},
                                           EndingRow{4, 1.5f, 2.0f, 6.0f, {7.1f, 4.9f, -2.2f}},
                                           EndingRow{5, 1.0f, 1.5f, 5.0f, {-0.25f, 2.4f, 4.0f}},
                                           EndingRow{6, 1.0f, 1.5f, 5.0f, {0.0f, 3.8f, -1.7f}},
                                           EndingRow{7, 2.0f, 2.5f, 6.0f, {0.0f, 1.43f, 5.3f}}));

class LevelEndingTest : public LevelEndingFixture {};

TEST_F(LevelEndingTest, SavesTheWholeRecordKeyByKey) {
    // Winning mini-game 2 may move only two of these values: the level from 4 to 5 and the second
    // counter from 3 to 4. The others have to come back as they are set here.
    Achievement::level = 4;
    Achievement::mg1 = 2;
    Achievement::mg2 = 3;
    Achievement::mg3 = 5;
    Achievement::mg4 = 1;
    Achievement::mg5 = 7;
    Achievement::mg6 = 1;
    Achievement::mg7 = 9;
    Achievement::review = 1;
    Achievement::sceneList = {0, 1, 2, 3, 4, 5, 6};
    play(2);
    win();
    runToNextScene();

    const SettingsValues expected{{"GameID", 2}, {"Level", 5}, {"MG1", 2}, {"MG2", 4}, {"MG3", 5},
                                  {"MG4", 1},    {"MG5", 7},   {"MG6", 1}, {"MG7", 9}, {"Review", 1}};
    EXPECT_EQ(store->values(), expected);
    EXPECT_EQ(storedValues(), expected);
    // The next level has begun (and written its number); until it is won the store keeps this record
    EXPECT_EQ(engine->sceneIndex(), 3);
    EXPECT_EQ(Achievement::gameID, 3);
    // Two more seconds give the new level time to run, so a save made early in it would show up in
    // the next check.
    frames(120);
    EXPECT_EQ(storedValues(), expected);
}

// A record at the largest int (edited, or a very long game) is saved as it is, never wrapped negative
TEST_F(LevelEndingTest, LevelAndCounterAtTheLargestIntStayThere) {
    // Adding 1 to INT_MAX overflows, which is undefined for a signed int, so the ending has to
    // stop at the limit instead of counting on.
    Achievement::level = INT_MAX;
    Achievement::mg2 = INT_MAX;
    // A level this high draws its next scene, so the pool must not be empty of choices.
    Achievement::sceneList = {0, 1, 2, 3, 4, 5, 6};
    play(2);
    win();
    runToNextScene();
    EXPECT_EQ(storedValues().at("Level"), INT_MAX);
    EXPECT_EQ(storedValues().at("MG2"), INT_MAX);
}

TEST_F(LevelEndingTest, ANewPlayerMeetsTheMiniGamesInOrderThenDrawsEachOncePerCycle) {
    open(0);
    std::vector<int> scenes;
    // Start-up from scene 0 has to reach the first mini-game within 10 frames.
    runToNextScene(10);
    // Fourteen wins visit fifteen scenes; scenes[i] is the one played at level i + 1.
    for (int completed = 0; completed < 14; ++completed) {
        scenes.push_back(engine->sceneIndex());
        // Runs the start of the new scene's components, so that the controller is ready for the
        // win.
        frames(1);
        win();
        ASSERT_GT(runToNextScene(), 0) << "level " << completed + 1;
        if (completed == 5) {
            // Level 6 done: scene 7 next, stored with MG6 raised
            EXPECT_EQ(engine->sceneIndex(), 7);
            EXPECT_EQ(storedValues().at("Level"), 7);
            // The counter of a mini-game starts at 1, so the first win makes it 2.
            EXPECT_EQ(storedValues().at("MG6"), 2);
        }
    }
    // The loop notes a scene before winning it, so the one reached by the last win is added here.
    scenes.push_back(engine->sceneIndex());

    EXPECT_THAT(std::vector<int>(scenes.begin(), scenes.begin() + 7), ElementsAre(1, 2, 3, 4, 5, 6, 7));
    // Levels 7 to 13 empty the pool filled at start-up; level 14's ending refills it and draws
    EXPECT_THAT(std::vector<int>(scenes.begin() + 7, scenes.begin() + 14),
                UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7));
    // The fifteenth scene comes from a refilled pool, so it may be any of the seven, even the one
    // just played.
    EXPECT_GE(scenes[14], 1);
    EXPECT_LE(scenes[14], 7);
    // The refilled seven less the one drawn.
    EXPECT_EQ(Achievement::sceneList.size(), 6u);
    // Level 1 plus fourteen wins.
    EXPECT_EQ(storedValues().at("Level"), 15);
}

TEST_F(LevelEndingTest, Level1ClearsItsFailureFlagsBeforeTheNextScene) {
    // These are static members, so loading another scene does not reset them; the ending has to
    // clear them itself.
    TestLogic<1>::failed1 = true;
    TestLogic<1>::failed2 = true;
    play(1);
    win();
    // Stops at frame 299, one before the next scene is due at 300. The flag has to be set still at
    // that point, so the clearing belongs to the moment of loading and not to the win.
    frames(framesFor(5.0f) - 1);
    EXPECT_TRUE(TestLogic<1>::failed1);
    runToNextScene();
    EXPECT_FALSE(TestLogic<1>::failed1);
    EXPECT_FALSE(TestLogic<1>::failed2);
    EXPECT_EQ(engine->sceneIndex(), 2);
}

TEST_F(LevelEndingTest, CloudRemovalPlaysEachPartsClipAndRemovesTheCloudHalfASecondLater) {
    struct Case {
        int game;
        const char* operation;
        const char* clipA;
        const char* clipB;
    };
    const Case cases[] = {{1, "DestroyCloud", "CloudScaleOut1", "CloudScaleOut2"},
                          {1, "DestroyCloudTip", "CloudScaleOut", "CloudScaleOut"},
                          {3, "KillCloud", "CloudScaleOut", "CloudScaleOut"},
                          {7, "KillCloud", "CloudScaleOut", "CloudScaleOut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation + std::string(" in mini-game ") + std::to_string(c.game));
        // Opened anew for each case, because the case before has removed the cloud.
        play(c.game);
        const auto part = [this](const char* name) {
            // Events name an object by its packed id as a number, so the id is put in the same
            // form to compare with.
            return static_cast<std::int64_t>(find(name).id().packed());
        };
        // Taken before the call, while both parts can still be found by name.
        const nlohmann::json cloud1 = part("Cloud1");
        const nlohmann::json cloud2 = part("Cloud2");
        // Leaves only the clips that the call itself starts.
        events.clear();
        const long called = frame();
        call("GameController", c.operation);
        frames(1);
        std::vector<nlohmann::json> clips;
        for (const nlohmann::json& e : eventsOf("clip")) {
            clips.push_back({e["object"], e["clip"]});
        }
        // Also fixes the order: the clip of Cloud1 is recorded before that of Cloud2.
        EXPECT_THAT(clips, ElementsAre(nlohmann::json{cloud1, c.clipA}, nlohmann::json{cloud2, c.clipB}));
        ASSERT_TRUE(runUntil([this] { return !find("Cloud").valid(); }, 60));
        // Counted from the call, including the frame run above: half a second is 30 frames.
        EXPECT_EQ(frame() - called, framesFor(0.5f));
    }
}

// Looks the operations up by name in the registered classes, where nullptr means the class has
// none of that name. Scenes and tests call operations by these names, so a shared base must not
// give a controller the cloud operations of another.
TEST_F(LevelEndingTest, EachControllerHasItsOwnCloudOperations) {
    const ComponentClass& level1 = *ComponentRegistry::global().find("TestLogic_1");
    const ComponentClass& level4 = *ComponentRegistry::global().find("TestLogic_4");
    for (const char* shared : {"LoadAds", "ConfettiFinal", "Check", "LoadNextLevel"}) {
        EXPECT_NE(level1.operation(shared), nullptr) << shared;
        EXPECT_NE(level4.operation(shared), nullptr) << shared;
    }
    EXPECT_NE(level1.operation("DestroyCloud"), nullptr);
    EXPECT_NE(level1.operation("DestroyCloudTip"), nullptr);
    EXPECT_EQ(level1.operation("KillCloud"), nullptr);
    EXPECT_NE(level4.operation("KillCloud"), nullptr);
    EXPECT_EQ(level4.operation("DestroyCloud"), nullptr);
}

TEST_F(LevelEndingTest, TheAdvertIsLoadedTwoSecondsIntoTheLevel) {
    initialiseAdverts();
    play(5);
    // Taken after the start frame, so the two seconds, 120 frames, count from when the controller
    // started.
    const long started = frame();
    ASSERT_TRUE(runUntil([this] { return indexOf("ad", "call", "load") >= 0; }, 200));
    EXPECT_EQ(frameOf("ad", "call", "load") - started, framesFor(2.0f));
    EXPECT_THAT(logLines(), ElementsAre("Loading Ad: Interstitial_Android"));
}

TEST_F(LevelEndingTest, AFailedLoadIsLoggedAndLoadedAgainAtOnce) {
    initialiseAdverts();
    // Two failures are needed to see both kinds of retry, the one made at once and the one that
    // waits. The third try then succeeds and ends the run.
    ads->failNextLoads(2);
    play(2);
    ASSERT_TRUE(runUntil([this] { return indexOf("ad", "call", "loaded") >= 0; }, 400));
    const std::string failure = "Error loading Ad Unit: Interstitial_Android - NoFill - no advert to fill "
                                "(failure injected by ads.failNextLoads)";
    EXPECT_THAT(logLines(),
                ElementsAre("Loading Ad: Interstitial_Android", failure, "Loading Ad: Interstitial_Android",
                            failure, "Loading Ad: Interstitial_Android"));
    // Each retry is asked for in the frame its failure arrives
    std::vector<long> failed;
    std::vector<long> loads;
    for (const nlohmann::json& e : eventsOf("ad")) {
        if (e["call"] == "loadFailed") {
            failed.push_back(e["frame"]);
        } else if (e["call"] == "load") {
            loads.push_back(e["frame"]);
        }
    }
    // Both counts have to be right before single entries are compared.
    ASSERT_EQ(failed.size(), 2u);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[1], failed[0]) << "the first retry is asked for in the frame its failure arrives";
    // The wait counts from the arrival of the second failure, 60 frames, and not from when that
    // load was asked for.
    EXPECT_EQ(loads[2], failed[1] + framesFor(1.0f)) << "the second waits a second";
}

// A service that refuses every load at once (not initialised, an offline phone) is asked again
// after a wait that doubles, not every frame: 2,000 frames hold a handful of tries
TEST_F(LevelEndingTest, LoadsThatFailAtOnceAreRetriedWithAGrowingWait) {
    // The adverts are not initialised here, so each load is refused as soon as it is asked for.
    play(2);
    // The tries come at frames 120 and 120, then 180, 300, 540, 1020 and 1980, counted from the
    // start. The next wait would be 32 s, or 1,920 frames, so exactly seven fit into 2,000.
    frames(2000);
    std::vector<long> loads;
    for (const nlohmann::json& e : eventsOf("ad")) {
        if (e["call"] == "load") {
            loads.push_back(e["frame"]);
        }
    }
    ASSERT_EQ(loads.size(), 7u) << "at 2 s into the level, at once, then 1, 2, 4, 8 and 16 s later";
    EXPECT_EQ(loads[1], loads[0]);
    for (std::size_t i = 2; i < loads.size(); ++i) {
        // The wait is 2 to the power i - 2 in seconds: 1 s, or 60 frames, at i = 2 and 16 s, or
        // 960 frames, at i = 6. One frame either way is allowed for rounding.
        EXPECT_NEAR(loads[i] - loads[i - 1], framesFor(std::ldexp(1.0f, static_cast<int>(i) - 2)), 1) << i;
    }
    const std::vector<std::string> lines = logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Loading Ad: Interstitial_Android"), 7);
}

TEST_F(LevelEndingTest, AFailedShowIsLoggedAndLoadedAgainAfterTheSceneHasGone) {
    initialiseAdverts();
    play(6);
    ASSERT_TRUE(runUntil([this] { return indexOf("ad", "call", "loaded") >= 0; }, 400));
    // Set only after a load has succeeded, so that the ending gets as far as showing the advert.
    ads->failNextShows(1);
    // Drops the line logged by the first load, so the list below begins with the show.
    events.clear();
    win();
    runToNextScene();
    // The scene that asked for the advert is gone by now; these frames let the failure be reported
    // and the new load be asked for without it.
    frames(2);
    EXPECT_THAT(
        logLines(),
        ElementsAre("Showing Ad: Interstitial_Android",
                    "Error showing Ad Unit Interstitial_Android: Internal - the advert could not be shown "
                    "(failure injected by ads.failNextShows)",
                    "Loading Ad: Interstitial_Android"));
}

TEST_F(LevelEndingTest, MissingAdvertKitAndCloudStopOnlyWhatNeedsThem) {
    play(4);
    // Three things the level normally relies on are taken away: the interface, one part of the
    // cloud and the confetti template. Each may cost only its own effect.
    scene().destroy(find("Interface"));
    scene().destroy(find("Cloud1"));
    scene().findWithTag("GameController").getComponent<TestKit>()->confetti.clear();
    frames(1);
    // Called with one of the two cloud parts missing; the win that follows must still run its
    // course.
    call("GameController", "KillCloud");
    win();
    EXPECT_GT(runToNextScene(), 0);
    EXPECT_EQ(engine->sceneIndex(), 5);
    // -1 means that no such object was ever created, while the check mark, which has its template,
    // still appears.
    EXPECT_EQ(frameOf("create", "name", "TestConfettiFinal(Clone)"), -1);
    EXPECT_GE(frameOf("create", "name", "TestCheck(Clone)"), 0);
    EXPECT_EQ(indexOf("ad", "call", "show"), -1);
    // The record is saved all the same: level 1 won gives 2.
    EXPECT_EQ(storedValues().at("Level"), 2);
}

} // namespace
} // namespace sq::test
