// Scene "Game4" played end to end by the real squeaky (--headless --drive) on the game's own
// content, the way a player plays it: presses and releases at the screen points of the pipe pieces
// (tap_point), never by setting fields or calling operations. The record the level starts from is
// written to the store first and the game starts up from it (scene 0 leads to Game4). The test
// reads what it needs to judge: the pieces' orientation numbers and angles, the level's Count and
// Amount, the store and the trace.
#include "tests/support/DrivenGame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sq::DrivenGame;

// One quarter turn takes 0.4 s, and so does the pause after each release, at 60 frames a second.
constexpr int kTurnFrames = 24;
// Frames from the press that completes the last fitting turn to the frame of the solve: the turn
// completes after kTurnFrames, the piece counts itself in the next frame and the level sees it in
// the one after.
constexpr int kPressToSolve = kTurnFrames + 2;
// The level's ending, in frames from the solve.
constexpr int kEndClip = 90;
constexpr int kShower = kEndClip + 60;
constexpr int kCheckMark = kEndClip + 90;
constexpr int kFinalConfetti = kEndClip + 120;
constexpr int kSave = kEndClip + 360;
// The hint shows 1.5 s after the level's start calls.
constexpr int kHintFrames = 90;

// The record every case starts from: level 4 after mini-game 3, so start-up leads to Game4.
json startRecord(int mg4) {
    return {{"Level", 4}, {"GameID", 3}, {"MG1", 3}, {"MG2", 2}, {"MG3", 5},
            {"MG4", mg4}, {"MG5", 7},    {"MG6", 1}, {"MG7", 4}, {"Review", 1}};
}

// The game started up from RECORD, stepped to the first frame of Game4's start calls. Returns that
// frame.
long openLevel(DrivenGame& game, const json& record) {
    game.store(record);
    game.loadScene("Main");
    EXPECT_TRUE(game.stepUntil([&] { return game.sceneName() == "Game4"; }, 30))
        << "start-up did not lead to Game4";
    game.step();
    return game.frame();
}

int field(DrivenGame& game, const std::string& object, const char* component, const char* name) {
    const json value = game.get(object, component, name);
    return value.is_number() ? value.get<int>() : -1000;
}
int count(DrivenGame& game) {
    return field(game, "GameController", "Logic_4", "Count");
}
int amount(DrivenGame& game) {
    return field(game, "GameController", "Logic_4", "Amount");
}
bool flag(DrivenGame& game, const char* name) {
    return game.get("GameController", "Logic_4", name) == true;
}
int number(DrivenGame& game, const std::string& piece) {
    return field(game, piece, "Pipe_4", "clickCount");
}

// The piece's turn on the wall, 0 to 360 (the angle about the camera's line of sight).
double angle(DrivenGame& game, const std::string& piece) {
    const json found = game.findName(piece);
    return found.empty() ? -1.0 : found[0]["rotation"][2].get<double>();
}
// The quarter turn a piece's orientation number stands for, as its angle: number c sits c - 1
// quarter turns clockwise from its template's pose, START_ANGLE being the angle of START_NUMBER.
double angleOf(int c, int startNumber, double startAngle) {
    return std::fmod(startAngle - 90.0 * (c - startNumber) + 720.0, 360.0);
}
bool sameAngle(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d) < 0.05;
}

// The layout on the wall: the name of the one layout copy there is, or "" for none or several.
std::string layoutShown(DrivenGame& game) {
    std::string shown;
    int copies = 0;
    for (int i = 0; i <= 13; ++i) {
        const std::string name = "PI4_Layout" + std::to_string(i) + "(Clone)";
        if (game.has(name)) {
            shown = name;
            ++copies;
        }
    }
    return copies == 1 ? shown : "";
}

// Press at the piece's tap point in the next frame, release in the one after; the press's frame.
long tapPiece(DrivenGame& game, const std::string& piece) {
    return game.tap(piece);
}
// A press (and the release a frame later) that lands in frame AT; AT must lie ahead.
void tapAtFrame(DrivenGame& game, std::pair<double, double> where, long at) {
    EXPECT_LT(game.frame(), at);
    if (game.frame() + 1 < at) {
        game.step(static_cast<int>(at - game.frame() - 1));
    }
    game.pointer("down", where);
    game.step();
    EXPECT_EQ(game.frame(), at);
    game.pointer("up", where);
    game.step();
}
// Runs on until the turn of a press at frame PRESSED has completed and been counted.
void settle(DrivenGame& game, long pressed) {
    if (game.frame() < pressed + kPressToSolve) {
        game.step(static_cast<int>(pressed + kPressToSolve - game.frame()));
    }
}
// Light pulses (each completed quarter turn gives one) in frame AT.
int lightPulsesAt(DrivenGame& game, long at) {
    int n = 0;
    for (const json& e : game.events("haptic", at)) {
        n += e.value("frame", -1L) == at && e.value("pulse", "") == "light" ? 1 : 0;
    }
    return n;
}

// A point where a press meets no collider: the floor in front of the wall, clear of the interface.
constexpr std::pair<double, double> kEmptyFloor{300.0, 420.0};

// ---------------------------------------------------------------------------------------------

struct PlayCase {
    const char* name;
    int mg4;
    std::set<int> layouts; // the layouts the play may show
    int amount;
};
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayTable : public testing::TestWithParam<PlayCase> {};

// The stored counter picks the layout and the number of fitting pieces needed; from 11 plays on
// the layout is drawn from 6 to 12, which several seeds show. The log line names the counter as
// stored, the record is not rewritten at the start, and no layout starts solved.
TEST_P(PlayTable, CounterPicksLayoutAndAmount) {
    const PlayCase& c = GetParam();
    const bool drawn = c.layouts.size() > 1;
    std::set<int> seen;
    for (unsigned seed = 1; seed <= (drawn ? 8u : 1u); ++seed) {
        DrivenGame game(std::string("pipe-table-") + c.name + std::to_string(seed), seed);
        openLevel(game, startRecord(c.mg4));
        game.step(3);
        const std::string shown = layoutShown(game);
        ASSERT_FALSE(shown.empty()) << "one layout on the wall";
        const int layout = std::stoi(shown.substr(std::string("PI4_Layout").size()));
        EXPECT_TRUE(c.layouts.count(layout) == 1) << "MG4 " << c.mg4 << " shows layout " << layout;
        seen.insert(layout);
        EXPECT_EQ(amount(game), c.amount);
        EXPECT_LT(count(game), c.amount) << "layout " << layout << " starts solved";
        EXPECT_FALSE(flag(game, "levelComplete"));
        EXPECT_TRUE(game.logged("MG4 = " + std::to_string(c.mg4)));
        EXPECT_EQ(game.store().value("MG4", 0), c.mg4) << "the start leaves the record as it is";
    }
    if (drawn) {
        EXPECT_GE(seen.size(), 3u) << "eight seeds draw at least three different layouts";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pipe, PlayTable,
    testing::Values(PlayCase{"First", 1, {1}, 1}, PlayCase{"Second", 2, {2}, 2}, PlayCase{"Fifth", 5, {5}, 2},
                    PlayCase{"Sixth", 6, {6}, 3}, PlayCase{"Tenth", 10, {10}, 3},
                    PlayCase{"Eleventh", 11, {6, 7, 8, 9, 10, 11, 12}, 3},
                    PlayCase{"Fortieth", 40, {6, 7, 8, 9, 10, 11, 12}, 3}, PlayCase{"BelowOne", -3, {1}, 1}),
    [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

// Layout 2 (MG4 2) from the first frame to the save: a press on the floor starts nothing; presses
// while the settings panel is open do nothing and their release does not hold up the next press;
// four quarter turns bring the elbow back to its number through the wrap and count it only while it
// fits; the straight fits in two of its four turns; the last fitting turn solves the level on its
// frame, and the ending runs on its frames; presses after the solve change nothing; one save.
TEST(Pipe, LayoutTwoFromTheFirstPressToTheSave) {
    DrivenGame game("pipe-play", 5);
    const long started = openLevel(game, startRecord(2));
    game.step(2);
    ASSERT_EQ(layoutShown(game), "PI4_Layout2(Clone)");
    const std::string elbow = "Piece01";    // fits at 3, starts at 1
    const std::string straight = "Piece11"; // fits at 1 and 3, starts at 4
    ASSERT_EQ(number(game, elbow), 1);
    ASSERT_EQ(number(game, straight), 4);
    const double elbowStart = angle(game, elbow);
    EXPECT_EQ(count(game), 0);
    EXPECT_EQ(amount(game), 2);

    // A press on the floor: nothing turns, the cloud stays, and the hint still comes
    game.pointer("down", kEmptyFloor);
    game.step();
    game.pointer("up", kEmptyFloor);
    game.step(40);
    EXPECT_FALSE(flag(game, "gameIsStarted"));
    EXPECT_FALSE(game.findTag("Cloud").empty()) << "a press on nothing leaves the cloud";
    EXPECT_TRUE(sameAngle(angle(game, elbow), elbowStart));
    ASSERT_TRUE(game.stepUntil([&] { return game.has("PI4_Hint(Clone)"); }, kHintFrames));
    EXPECT_EQ(game.createdAt("PI4_Hint(Clone)"), started + kHintFrames);

    // The settings panel is open: a press on a piece and its release go unseen
    game.setRequireMiddleOfScreen(false);
    game.tap("SettingsButton");
    game.setRequireMiddleOfScreen(true);
    game.step();
    ASSERT_TRUE(game.get("Interface", "UI", "isSettings") == true);
    const auto atElbow = game.tapPoint(elbow);
    game.pointer("down", atElbow);
    game.step();
    game.pointer("up", atElbow);
    game.step(kTurnFrames + 6);
    EXPECT_TRUE(sameAngle(angle(game, elbow), elbowStart)) << "a piece turned under the settings panel";
    EXPECT_EQ(number(game, elbow), 1);
    EXPECT_FALSE(flag(game, "gameIsStarted"));
    game.setRequireMiddleOfScreen(false);
    game.tap("Close");
    game.setRequireMiddleOfScreen(true);
    ASSERT_TRUE(game.get("Interface", "UI", "isSettings") == false);

    // The first press after the panel closes is taken at once: play starts, cloud and hint go,
    // and the number rises only when the quarter turn has finished
    const long first = tapPiece(game, elbow);
    EXPECT_TRUE(flag(game, "gameIsStarted"));
    EXPECT_FALSE(game.has("PI4_Hint(Clone)")) << "the hint goes when play starts";
    game.step(kTurnFrames - 2);
    EXPECT_EQ(game.frame(), first + kTurnFrames - 1);
    EXPECT_EQ(number(game, elbow), 1) << "the number rose before the turn finished";
    game.step();
    EXPECT_EQ(number(game, elbow), 2);
    EXPECT_EQ(lightPulsesAt(game, first + kTurnFrames), 1) << "a light pulse as the turn completes";

    // Four quarter turns: 2, 3 (fits), 4 (turned away), then 1 again, where it started
    settle(game, first);
    game.step(6);
    EXPECT_TRUE(game.findTag("Cloud").empty()) << "the cloud is gone 0.5 s after the first tap";
    const std::vector<std::pair<int, int>> turns{{3, 1}, {4, 0}, {1, 0}};
    for (const auto& [expectedNumber, expectedCount] : turns) {
        const long pressed = tapPiece(game, elbow);
        settle(game, pressed);
        EXPECT_EQ(number(game, elbow), expectedNumber);
        EXPECT_EQ(count(game), expectedCount) << "at number " << expectedNumber;
        EXPECT_TRUE(sameAngle(angle(game, elbow), angleOf(expectedNumber, 1, elbowStart)))
            << "the elbow's angle does not match its number " << expectedNumber;
    }
    EXPECT_TRUE(sameAngle(angle(game, elbow), elbowStart)) << "four turns bring the elbow back";

    // The straight fits at 1 and at 3, and is taken back at 2
    for (const auto& [expectedNumber, expectedCount] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {3, 1}}) {
        settle(game, tapPiece(game, straight));
        EXPECT_EQ(number(game, straight), expectedNumber);
        EXPECT_EQ(count(game), expectedCount);
    }
    EXPECT_FALSE(flag(game, "levelComplete"));

    // The elbow's second turn to 3 makes two fitting pieces: the solve, on its frame
    settle(game, tapPiece(game, elbow));
    const long last = tapPiece(game, elbow);
    const long solved = last + kPressToSolve;
    game.step(static_cast<int>(solved - 1 - game.frame()));
    EXPECT_FALSE(flag(game, "levelComplete")) << "solved before the last turn was counted";
    game.step();
    EXPECT_TRUE(flag(game, "levelComplete"));
    EXPECT_EQ(count(game), 2);
    EXPECT_EQ(game.createdAt("Praise(Clone)"), solved) << "the praise comes with the solve";
    EXPECT_EQ(game.createdAt("ConfettiBurst(Clone)"), solved);

    // The pipes tremble from then on
    game.step(2);
    const json inlet = game.findName("Inlet")[0]["position"];
    game.step(3);
    EXPECT_NE(game.findName("Inlet")[0]["position"], inlet) << "the pipes tremble";

    // A press after the solve turns nothing
    const double settled = angle(game, straight);
    tapPiece(game, straight);
    game.step(kTurnFrames + 4);
    EXPECT_TRUE(sameAngle(angle(game, straight), settled));
    EXPECT_EQ(number(game, straight), 3);
    EXPECT_EQ(count(game), 2);

    // The ending, step by step (the shower's id read now: the hand-over loads the next scene)
    long spray = -1;
    for (const json& found : game.findName("Spray")) {
        if (found["path"] == "/Shower/Spray") {
            spray = found["id"].get<long>();
        }
    }
    ASSERT_NE(spray, -1) << "no shower spray";
    ASSERT_TRUE(game.stepUntil([&] { return game.frame() >= solved + kSave; }, kSave + 10));
    long clipAt = -1;
    for (const json& e : game.events("clip", solved)) {
        if (e.value("clip", "") == "End") {
            clipAt = e["frame"].get<long>();
        }
    }
    EXPECT_EQ(clipAt, solved + kEndClip) << "the camera turns to the shower 1.5 s after the solve";
    long showerAt = -1;
    for (const json& e : game.events("particles", solved)) {
        if (e.value("object", -1L) == spray && e.value("action", "") == "play") {
            showerAt = e["frame"].get<long>();
        }
    }
    EXPECT_EQ(showerAt, solved + kShower) << "the shower runs 1 s after the camera turns";
    EXPECT_EQ(game.createdAt("CheckMark(Clone)", solved), solved + kCheckMark);
    EXPECT_EQ(game.createdAt("ConfettiFinal(Clone)", solved), solved + kFinalConfetti);

    const std::vector<json> saves = game.events("store", solved);
    ASSERT_EQ(saves.size(), 1u) << "one save";
    EXPECT_EQ(saves[0]["frame"].get<long>(), solved + kSave);
    json expected = startRecord(2);
    expected["Level"] = 5;
    expected["MG4"] = 3;
    expected["GameID"] = 4;
    EXPECT_EQ(saves[0]["values"], expected);
    EXPECT_EQ(game.store(), expected);
}

// ---------------------------------------------------------------------------------------------

struct PauseCase {
    const char* name;
    int afterRelease; // frames from the release to the next press
    bool turns;
};
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class PauseTable : public testing::TestWithParam<PauseCase> {};

// After a release no press is taken for 0.4 s: a press 23 or 24 frames later turns nothing, one 25
// frames later turns the piece.
TEST_P(PauseTable, PressesWaitForTheReleasePause) {
    const PauseCase& c = GetParam();
    DrivenGame game(std::string("pipe-pause-") + c.name, 6);
    openLevel(game, startRecord(6));
    game.step(2);
    const std::string other = "Piece12";
    const double before = angle(game, other);
    const int startNumber = number(game, other);

    const long first = tapPiece(game, "Piece11");
    tapAtFrame(game, game.tapPoint(other), first + 1 + c.afterRelease);
    settle(game, first + 1 + c.afterRelease);
    EXPECT_EQ(sameAngle(angle(game, other), before), !c.turns);
    EXPECT_EQ(number(game, other), c.turns ? startNumber % 4 + 1 : startNumber);
}

INSTANTIATE_TEST_SUITE_P(Pipe, PauseTable,
                         testing::Values(PauseCase{"After23", 23, false}, PauseCase{"After24", 24, false},
                                         PauseCase{"After25", 25, true}),
                         [](const testing::TestParamInfo<PauseCase>& info) {
                             return std::string(info.param.name);
                         });

// A press and a release that land in the same frame: the press is handled first and turns the
// piece, then the release starts the pause.
TEST(Pipe, PressAndReleaseInOneFrameTurnThenPause) {
    DrivenGame game("pipe-one-frame", 9);
    openLevel(game, startRecord(6));
    game.step(2);
    const int before = number(game, "Piece11");
    const auto at = game.tapPoint("Piece11");
    game.pointer("down", at);
    game.pointer("up", at);
    game.step();
    const long tapped = game.frame();
    const int other = number(game, "Piece12");
    tapAtFrame(game, game.tapPoint("Piece12"), tapped + 23);
    settle(game, tapped + 23);
    EXPECT_EQ(number(game, "Piece11"), before % 4 + 1) << "the press of a one-frame tap was lost";
    EXPECT_EQ(number(game, "Piece12"), other) << "the release of a one-frame tap did not pause the taps";
}

// Every release starts its own 0.4 s pause, so an older one may end while a newer one runs and
// open the taps early. A press that then reaches a piece still turning asks for the very same turn,
// which is dropped: the piece turns once and its number stays in step with its angle. A press on
// another piece in such an early opening turns it.
TEST(Pipe, OverlappingPausesOpenEarlyAndKeepPiecesInStep) {
    DrivenGame game("pipe-overlap", 7);
    openLevel(game, startRecord(6));
    game.step(2);
    const std::string piece = "Piece11";
    const std::string other = "Piece12";
    const double pieceStart = angle(game, piece);
    const int pieceNumber = number(game, piece);
    const double otherStart = angle(game, other);
    const int otherNumber = number(game, other);

    // Two releases on the floor, 5 frames apart
    game.pointer("down", kEmptyFloor);
    game.step();
    game.pointer("up", kEmptyFloor);
    game.step();
    const long release = game.frame();
    tapAtFrame(game, kEmptyFloor, release + 4);

    // The first pause ends 24 frames after the first release: a press is taken, though the second
    // release was only 20 frames ago
    const auto atPiece = game.tapPoint(piece);
    tapAtFrame(game, atPiece, release + 25);
    EXPECT_TRUE(flag(game, "gameIsStarted"));
    // The second pause ends while the piece still turns: the same turn again is dropped
    tapAtFrame(game, atPiece, release + 30);
    // The third ends 24 frames after the press at 25 was released, the fourth 5 frames later
    tapAtFrame(game, game.tapPoint(other), release + 51);
    settle(game, release + 51);

    EXPECT_EQ(number(game, piece), pieceNumber % 4 + 1) << "one quarter turn for the two presses";
    EXPECT_TRUE(sameAngle(angle(game, piece), angleOf(pieceNumber % 4 + 1, pieceNumber, pieceStart)))
        << "the piece's angle and number went apart";
    EXPECT_EQ(number(game, other), otherNumber % 4 + 1) << "the press in the early opening turned nothing";
    EXPECT_TRUE(sameAngle(angle(game, other), angleOf(otherNumber % 4 + 1, otherNumber, otherStart)));
}

// ---------------------------------------------------------------------------------------------

// A kit without the counter's layout: the start logs what is missing and goes on (label, log line);
// with nothing on the wall the level waits and never completes itself, even where an Amount below
// 1 meets the empty wall's Count of 0.
TEST(Pipe, MissingLayoutIsLoggedAndNeverCompletes) {
    DrivenGame game("pipe-missing", 8, {"--scene", "Game4"}, SQUEAKY_SOURCE_DIR "/tests/content/pipe_unit");
    game.step(3 * 60);
    EXPECT_TRUE(game.logged("SpawnKit_4.content has no layout 1")) << "the missing layout is not named";
    EXPECT_TRUE(game.logged("MG4 = 1"));
    EXPECT_EQ(amount(game), 1);
    for (const int below : {0, -1}) {
        game.request({{"op", "set"},
                      {"object", "GameController"},
                      {"component", "Logic_4"},
                      {"field", "Amount"},
                      {"value", below}});
        game.step(10);
        EXPECT_EQ(count(game), 0);
        EXPECT_FALSE(flag(game, "levelComplete")) << "solved with an Amount of " << below;
    }
    EXPECT_EQ(game.createdAt("Praise(Clone)"), -1);
    EXPECT_TRUE(game.events("store").empty());
}

} // namespace
