// Start-up in scene 0: the record loaded from the store (fresh with reset, zeros fixed up), the
// pool filled, and the next mini-game's scene loaded on the frame after the start calls; the
// scheduling operations on their own.
#include "ShellFixture.h"
#include "shell/Buttons_Vibro.h"

#include <climits>
#include <gmock/gmock.h>
#include <map>

namespace sq::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

constexpr int kMainScene = 0;
constexpr int kMainResetScene = 8; // Main with reset set
// Every real scene index is 0 or more, so -1 cannot clash with a fixed expectation.
constexpr int kDrawn = -1;         // the scene comes from the pool

struct StartCase {
    // Becomes part of the gtest test name, so it may hold only letters, digits and underscores,
    // and no two cases may share one.
    const char* name;
    // Only the keys listed are written to the store; a key left out tests the default the game
    // gives it.
    std::map<std::string, int> stored;
    int startScene;
    int level;
    int gameID;
    // Indexed from 0 while games count from 1: counters[0] is the expected value for game 1.
    std::array<int, 7> counters;
    int review;
    int scene; // or kDrawn
    bool logsImpossibleRecord;
};

// Reads the counters in game order, so the result compares element by element with
// StartCase::counters.
std::vector<int> storedCounters() {
    std::vector<int> out;
    for (int game = 1; game <= 7; ++game) {
        out.push_back(Achievement::counter(game));
    }
    return out;
}

// gtest finds this by argument-dependent lookup, so it has to stay in StartCase's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupTest : public ShellFixture, public ::testing::WithParamInterface<StartCase> {};

// The store is filled before open(), because opening the scene is what reads the record. The
// fields are checked before any frame runs, and only then is the scheduling stepped and compared.
TEST_P(StartupTest, LoadsTheRecordAndTheNextMiniGame) {
    const StartCase& c = GetParam();
    for (const auto& [key, value] : c.stored) {
        ASSERT_TRUE(store->setInt(key, value).ok());
    }
    open(c.startScene);
    EXPECT_EQ(Achievement::level, c.level);
    EXPECT_EQ(Achievement::gameID, c.gameID);
    EXPECT_EQ(storedCounters(), std::vector<int>(c.counters.begin(), c.counters.end()));
    EXPECT_EQ(Achievement::review, c.review);

    frames(2); // start calls, then the frame in which StartGame's short wait ends

    // The next scene loads at the end of frame 2
    ASSERT_EQ(eventsOf("scene").size(), 2u);
    // Entry 0 is the start scene's own load and entry 1 the mini-game's. The size is asserted
    // first because indexing a shorter vector would be undefined.
    const nlohmann::json loaded = eventsOf("scene")[1];
    EXPECT_EQ(loaded["frame"], 2);
    EXPECT_EQ(engine->sceneIndex(), loaded["index"].get<int>());
    // The pool holds indices 0 to 6 and sceneNum is the drawn index plus one, so a draw of 4 gives
    // scene 5 and leaves six entries without 4. The scene itself is random, hence a range check.
    if (c.scene == kDrawn) {
        EXPECT_GE(Achievement::sceneNum, 1);
        EXPECT_LE(Achievement::sceneNum, 7);
        EXPECT_EQ(Achievement::sceneList.size(), 6u);
        EXPECT_THAT(Achievement::sceneList, Not(Contains(Achievement::sceneNum - 1)));
    } else {
        // A scene that follows from the record takes nothing out, so the pool still has all seven
        // entries.
        EXPECT_EQ(engine->sceneIndex(), c.scene);
        EXPECT_EQ(Achievement::sceneList.size(), 7u);
    }
    EXPECT_EQ(engine->sceneIndex(), Achievement::sceneNum);
    // Checked in both directions: a playable record must not log the message, and an impossible
    // one must.
    bool logged = false;
    for (const std::string& line : logLines()) {
        logged = logged || line.find("names no mini-game") != std::string::npos;
    }
    EXPECT_EQ(logged, c.logsImpossibleRecord);
}

const std::array<int, 7> kFresh{1, 1, 1, 1, 1, 1, 1};

// Below level 7 the scene is GameID + 1: GameID 2 at level 3 gives scene 3, and a negative level
// counts as below 7 too, so level -2 with GameID 1 gives scene 2. From level 7 on the scene is
// drawn. The last three cases have a GameID whose successor is no mini-game: 7 would give 8, the
// reset scene, INT_MAX has no successor in an int, and -3 would give -2. Those are drawn as well,
// but with a log line.
INSTANTIATE_TEST_SUITE_P(
    Records, StartupTest,
    ::testing::Values(
        StartCase{"EmptyStoreIsANewPlayer", {}, kMainScene, 1, 0, kFresh, 0, 1, false},
        StartCase{"ResetKeepsOnlyReview",
                  {{"Level", 9}, {"GameID", 4}, {"MG2", 5}, {"Review", 1}},
                  kMainResetScene,
                  1,
                  0,
                  kFresh,
                  1,
                  1,
                  false},
        StartCase{
            "StoredLevel3AfterGame2", {{"Level", 3}, {"GameID", 2}}, kMainScene, 3, 2, kFresh, 0, 3, false},
        StartCase{"ZeroCounterBecomesOne",
                  {{"Level", 12}, {"GameID", 3}, {"MG1", 4}, {"MG3", 0}, {"MG7", 2}},
                  kMainScene,
                  12,
                  3,
                  {4, 1, 1, 1, 1, 1, 2},
                  0,
                  kDrawn,
                  false},
        StartCase{"LeftDuringLevel7DrawsFromTheFullPool",
                  {{"Level", 7}, {"GameID", 6}},
                  kMainScene,
                  7,
                  6,
                  kFresh,
                  0,
                  kDrawn,
                  false},
        StartCase{"NegativeValuesStayAsLoaded",
                  {{"Level", -2}, {"GameID", 1}, {"MG4", -1}},
                  kMainScene,
                  -2,
                  1,
                  {1, 1, 1, -1, 1, 1, 1},
                  0,
                  2,
                  false},
        StartCase{"GameID7AtLevel5IsDrawn",
                  {{"Level", 5}, {"GameID", 7}},
                  kMainScene,
                  5,
                  7,
                  kFresh,
                  0,
                  kDrawn,
                  true},
        StartCase{"GameIDAtTheLargestIntIsDrawn",
                  {{"Level", 3}, {"GameID", INT_MAX}},
                  kMainScene,
                  3,
                  INT_MAX,
                  kFresh,
                  0,
                  kDrawn,
                  true},
        StartCase{"NegativeGameIDIsDrawn",
                  {{"Level", 2}, {"GameID", -3}},
                  kMainScene,
                  2,
                  -3,
                  kFresh,
                  0,
                  kDrawn,
                  true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

class StartupDetailTest : public ShellFixture {};

// Level 9 is saved to disk first, so the reset has an old file to replace. No frame runs before
// the file is read again, which means the fresh record must be written during open() itself.
TEST_F(StartupDetailTest, ResetWritesTheFreshRecordToStorage) {
    ASSERT_TRUE(store->setInt("Level", 9).ok());
    ASSERT_TRUE(store->setInt("Review", 1).ok());
    ASSERT_TRUE(store->save().ok());
    open(kMainResetScene);

    // A second store on the same folder sees only what reached the disk, not what the engine's
    // store holds in memory. Comparing the whole map also catches a leftover or missing key.
    SettingsStore reread(folder, PosixFileSystem::instance());
    reread.load();
    const SettingsValues expected{{"GameID", 0}, {"Level", 1}, {"MG1", 1}, {"MG2", 1}, {"MG3", 1},
                                  {"MG4", 1},    {"MG5", 1},   {"MG6", 1}, {"MG7", 1}, {"Review", 1}};
    EXPECT_EQ(reread.values(), expected);
}

TEST_F(StartupDetailTest, AnalyticsAndAdvertsStartOnceAndTheFrameRateIsSet) {
    // Starts from a value other than 60, so the check below can pass only if opening the scene
    // sets the rate.
    engine->time().targetFrameRate = 30;
    open(kMainScene);
    EXPECT_EQ(engine->time().targetFrameRate, 60); // iOSFPS on creation
    frames(1);
    EXPECT_EQ(eventsOf("analytics").size(), 1u);

    // The initialiser uses the Android identifier of the settings file, in test mode
    const std::vector<nlohmann::json> ad = eventsOf("ad");
    ASSERT_FALSE(ad.empty());
    EXPECT_EQ(ad[0]["call"], "initialise");
    EXPECT_EQ(ad[0]["testMode"], true);
    EXPECT_TRUE(runUntil([this] { return ads->isInitialized(); }, 60));
    frames(1);
    EXPECT_THAT(logLines(), Contains("Adverts initialised"));
}

TEST_F(StartupDetailTest, AnInitialisedServiceIsNotInitialisedAgain) {
    // The service is made ready by the fixture, and the events of that are cleared, so an
    // initialise call found later can only come from start-up.
    initialiseAdverts();
    events.clear();
    open(kMainScene);
    frames(3);
    for (const nlohmann::json& e : eventsOf("ad")) {
        EXPECT_NE(e["call"], "initialise");
    }
    EXPECT_EQ(engine->sceneIndex(), 1); // start-up goes on
}

class SchedulingTest : public ShellFixture {};

// Gives each field a value unlike its start value (the counters become 41 to 47), so a field that
// resetAll() misses shows up.
TEST_F(SchedulingTest, EveryClassWideFieldGoesBackToItsProcessStartValue) {
    for (int game = 1; game <= 7; ++game) {
        Achievement::counter(game) = 40 + game;
    }
    Achievement::level = 12;
    Achievement::gameID = 5;
    Achievement::review = 1;
    Achievement::sceneList = {2, 4};
    Achievement::sceneNum = 3;
    Buttons_Vibro::onoff = true;
    NullFieldContext context;
    // Button_Vibro is a class apart from Buttons_Vibro and is reached here by its registered name.
    // read() takes a value into the field and write() gives the current one back.
    ASSERT_TRUE(StaticFields::global().find("Button_Vibro", "onoff")->read(true, context).ok());
    ASSERT_TRUE(StaticFields::global().find("Button_Vibro", "vibroImageNum")->read(1, context).ok());

    StaticFields::global().resetAll();
    EXPECT_EQ(storedCounters(), std::vector<int>(7, 1));
    EXPECT_EQ(Achievement::level, 1);
    // The process-start value is 1, whereas loading an empty store gives GameID 0; the two
    // defaults are not interchangeable.
    EXPECT_EQ(Achievement::gameID, 1);
    EXPECT_EQ(Achievement::review, 0);
    EXPECT_TRUE(Achievement::sceneList.empty());
    EXPECT_EQ(Achievement::sceneNum, 0);
    EXPECT_FALSE(Buttons_Vibro::onoff);
    EXPECT_EQ(StaticFields::global().find("Button_Vibro", "onoff")->write(), false);
    EXPECT_EQ(StaticFields::global().find("Button_Vibro", "vibroImageNum")->write(), 0);
}

TEST_F(SchedulingTest, FillListOnAnEmptyPoolGivesAPermutation) {
    // Seeding makes a failure repeatable by the number in its message. The pool must be cleared in
    // each round, since fillList() leaves a full one as it is.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random::global().seed(seed);
        Achievement::sceneList.clear();
        Achievement::fillList();
        EXPECT_THAT(Achievement::sceneList, UnorderedElementsAre(0, 1, 2, 3, 4, 5, 6)) << "seed " << seed;
    }
}

TEST_F(SchedulingTest, FillListOnAPoolThatIsNotEmptyEndsFullAndWithoutRepeats) {
    // Filling a partly drawn pool used to draw for ever: it waited for seven new values
    Achievement::sceneList = {3, 3, 9, -1, 0};
    // From {3, 3, 9, -1, 0} the second 3 goes as a repeat, and 9 and -1 as outside 0 to 6. The
    // kept entries stay in order as {3, 0}, and 1, 2, 4, 5 and 6 follow in any order.
    Achievement::fillList();
    ASSERT_EQ(Achievement::sceneList.size(), 7u);
    EXPECT_EQ(Achievement::sceneList[0], 3);
    EXPECT_EQ(Achievement::sceneList[1], 0);
    EXPECT_THAT(Achievement::sceneList, UnorderedElementsAre(0, 1, 2, 3, 4, 5, 6));

    const std::vector<int> full = Achievement::sceneList;
    Achievement::fillList();
    EXPECT_EQ(Achievement::sceneList, full);
}

TEST_F(SchedulingTest, GetNumTakesTheDrawnIndexOut) {
    // With a single entry the draw has only one outcome, so the exact scene can be checked: index
    // 4 gives scene 5.
    Achievement::sceneList = {4};
    Achievement::getNum();
    EXPECT_EQ(Achievement::sceneNum, 5);
    EXPECT_TRUE(Achievement::sceneList.empty());

    // Seven draws without a refill must give each scene once, which fails if a drawn index stays
    // in the pool.
    Achievement::sceneList = {0, 1, 2, 3, 4, 5, 6};
    std::vector<int> drawn;
    for (int i = 0; i < 7; ++i) {
        Achievement::getNum();
        drawn.push_back(Achievement::sceneNum);
    }
    EXPECT_THAT(drawn, UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(SchedulingTest, SetSceneNumFollowsTheLevel) {
    struct Case {
        int level;
        int gameID;
        int scene; // kDrawn: from the pool
    };
    // {6, 6, 7} is the last level with a fixed scene, 6 + 1 = 7; {7, 6} is the first that draws.
    // {5, 7} is below level 7 but would give scene 8, so it draws too.
    const Case cases[] = {{1, 0, 1},      {4, 3, 4},       {6, 5, 6},     {6, 6, 7},
                          {7, 6, kDrawn}, {20, 2, kDrawn}, {5, 7, kDrawn}};
    for (const Case& c : cases) {
        Achievement::level = c.level;
        Achievement::gameID = c.gameID;
        // Refilled for each case, so the size afterwards tells whether a draw took place: six
        // entries left if so, seven if not.
        Achievement::sceneList = {0, 1, 2, 3, 4, 5, 6};
        Achievement::setSceneNum();
        if (c.scene == kDrawn) {
            EXPECT_EQ(Achievement::sceneList.size(), 6u) << "level " << c.level;
            EXPECT_THAT(Achievement::sceneList, Not(Contains(Achievement::sceneNum - 1)));
        } else {
            EXPECT_EQ(Achievement::sceneNum, c.scene) << "level " << c.level;
            EXPECT_EQ(Achievement::sceneList.size(), 7u);
        }
    }
    // The impossible record with an empty pool still gets a mini-game
    Achievement::level = 3;
    Achievement::gameID = 9;
    // A draw needs an entry to take, so this passes only if the pool is filled on the way.
    Achievement::sceneList.clear();
    Achievement::setSceneNum();
    EXPECT_GE(Achievement::sceneNum, 1);
    EXPECT_LE(Achievement::sceneNum, 7);
    EXPECT_THAT(logLines(), Contains(HasSubstr("GameID 9 at Level 3")));
}

} // namespace
} // namespace sq::test
