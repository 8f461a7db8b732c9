// Scene "Game3" played end to end by the real squeaky (--headless --drive) on the game's own
// content, the way a player plays it: presses, moves and releases at screen points of the bottles
// and slots, never by setting fields or calling operations. The test reads what it needs to judge:
// where bottles and slots are, the controller's row flags, the store and the trace.
//
// A carried bottle keeps its offset to the pointer, in the plane of the shelves (the camera looks
// straight at them once play has begun), so the pointer over slot T is the press point moved by the
// screen step from the bottle's slot to T.
#include "tests/support/DrivenGame.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
using sq::DrivenGame;
using Point = std::pair<double, double>;

constexpr int kFramesPerSecond = 60;
constexpr int kSlots = 13;
// The camera's clip "Start" takes 1 s; a little more and the shelves stand still on screen.
constexpr int kCameraSettles = kFramesPerSecond + 5;
// Drops block picking for 0.2 s.
constexpr int kBlockFrames = kFramesPerSecond / 5;
// Where the pleased customer stands.
constexpr std::array<double, 3> kCustomerSpot{2.13, 0.0, 1.24};

// The record of a player whose next level is the sorting level.
json recordBefore(int counter, int level = 3) {
    return {{"Level", level}, {"GameID", 2}, {"MG1", 2}, {"MG2", 2}, {"MG3", counter},
            {"MG4", 1},       {"MG5", 1},    {"MG6", 1}, {"MG7", 1}, {"Review", 0}};
}

class Shelves {
public:
    explicit Shelves(DrivenGame& game) : game_(game) {}

    // From scene 0 to the first frame of Game3, with the record RECORD. The frame of the load.
    long open(const json& record) {
        game_.store(record);
        game_.loadScene("Main");
        EXPECT_TRUE(game_.stepUntil([&] { return game_.sceneName() == "Game3"; }, 30)) << "no Game3";
        loaded_ = game_.frame();
        game_.step();
        for (int i = 0; i < kSlots; ++i) {
            const json slot = game_.findName("Slot" + std::to_string(i));
            EXPECT_EQ(slot.size(), 1u);
            slots_.push_back(slot.empty() ? json::array({0, 0, 0}) : slot[0]["position"]);
        }
        return loaded_;
    }
    long loaded() const { return loaded_; }

    // A release on the empty floor below the shelves starts play; then the camera settles.
    long startByReleaseOnTheFloor() {
        const Point floor{540.0, 300.0};
        game_.pointer("down", floor);
        game_.step();
        game_.pointer("up", floor);
        game_.step();
        const long released = game_.frame();
        game_.step(kCameraSettles);
        return released;
    }

    // The kind standing in each slot (0 for none), read off the bottles' positions.
    std::vector<int> kinds() {
        std::vector<int> out(kSlots, 0);
        for (const json& bottle : game_.findTag("Detergent")) {
            const int at = slotAt(bottle["position"]);
            if (at >= 0) {
                out[static_cast<std::size_t>(at)] = kindOf(bottle["name"].get<std::string>());
            }
        }
        return out;
    }
    // The bottle standing in slot I (its find entry), null for none.
    json bottleIn(int i) {
        for (const json& bottle : game_.findTag("Detergent")) {
            if (slotAt(bottle["position"]) == i) {
                return bottle;
            }
        }
        return nullptr;
    }
    json position(const std::string& bottle) {
        const json found = game_.findName(bottle);
        return found.empty() ? json() : found[0]["position"];
    }
    const json& slot(int i) const { return slots_[static_cast<std::size_t>(i)]; }

    // The screen point of slot I's position (the foot of a bottle standing there).
    Point screenOfSlot(int i) {
        const json found = game_.findName("Slot" + std::to_string(i));
        return found.empty() ? Point{0.0, 0.0} : Point{found[0]["screen"][0], found[0]["screen"][1]};
    }
    // The pointer that holds a bottle pressed at PRESSED in slot FROM over slot TO.
    Point over(Point pressed, int from, int to) {
        const Point a = screenOfSlot(from);
        const Point b = screenOfSlot(to);
        return {pressed.first + b.first - a.first, pressed.second + b.second - a.second};
    }

    // Once presses pick again, presses on the bottle in slot FROM, carries it through the slots of
    // VIA and on to the pointer point END, holds there a few frames and releases; then one frame
    // more. The frame of the release.
    long carry(int from, const std::vector<int>& via, Point end) {
        // Presses pick again once the 0.2 s after the last drop have passed
        while (game_.frame() <= lastRelease_ + kBlockFrames) {
            game_.step();
        }
        const json bottle = bottleIn(from);
        EXPECT_FALSE(bottle.is_null()) << "no bottle in slot " << from;
        const Point pressed = game_.tapPoint(bottle.is_null() ? json("Slot0") : bottle["id"]);
        game_.pointer("down", pressed);
        game_.step();
        std::vector<Point> stops;
        for (const int i : via) {
            stops.push_back(over(pressed, from, i));
        }
        stops.push_back(end);
        Point at = pressed;
        for (const Point& stop : stops) {
            moveTo(at, stop);
            at = stop;
        }
        game_.pointer("up", at);
        game_.step();
        lastRelease_ = game_.frame();
        // The readers are off again from the next frame on (they stand in front of the bottles)
        game_.step();
        return lastRelease_;
    }
    long move(int from, int to) {
        const json bottle = bottleIn(from);
        const Point pressed = game_.tapPoint(bottle.is_null() ? json("Slot0") : bottle["id"]);
        return carry(from, {}, over(pressed, from, to));
    }

    // The controller's row flags and count.
    std::vector<bool> rows() {
        std::vector<bool> out;
        for (const char* f : {"L1", "L2", "L3", "L4"}) {
            out.push_back(logic(f).get<bool>());
        }
        return out;
    }
    json logic(const char* field) { return game_.get("GameController", "Logic_3", field); }
    int count() { return logic("LCount").get<int>(); }

    // The arrangement placed (1-14), 0 for none.
    int arrangement() {
        for (int n = 1; n <= 14; ++n) {
            if (game_.has("SO3_Arrangement" + std::to_string(n) + "(Clone)")) {
                return n;
            }
        }
        return 0;
    }

private:
    // Six frames a stop, then three still frames so the readers see the bottle arrive.
    void moveTo(Point from, Point to) {
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i) {
            const double t = static_cast<double>(i) / kSteps;
            game_.pointer("move", {from.first + (to.first - from.first) * t,
                                   from.second + (to.second - from.second) * t});
            game_.step();
        }
        game_.step(3);
    }
    int slotAt(const json& p) const {
        for (int i = 0; i < kSlots; ++i) {
            const json& s = slots_[static_cast<std::size_t>(i)];
            if (std::abs(p[0].get<double>() - s[0].get<double>()) < 1e-4 &&
                std::abs(p[1].get<double>() - s[1].get<double>()) < 1e-4 &&
                std::abs(p[2].get<double>() - s[2].get<double>()) < 1e-4) {
                return i;
            }
        }
        return -1;
    }
    // Bottles are named after their kind's colour: Coral 1, Mint 2, Sunflower 3, Lilac 4.
    static int kindOf(const std::string& name) {
        static const std::array<const char*, 4> kNames{"Coral", "Mint", "Sunflower", "Lilac"};
        for (std::size_t k = 0; k < kNames.size(); ++k) {
            if (name.rfind(kNames[k], 0) == 0) {
                return static_cast<int>(k) + 1;
            }
        }
        return 0;
    }

    DrivenGame& game_;
    long loaded_ = 0;
    long lastRelease_ = -kBlockFrames - 1;
    std::vector<json> slots_;
};

bool samePosition(const json& a, const json& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i].get<double>() - b[i].get<double>()) > 1e-4) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

struct PlayCase {
    const char* name;
    int counter;
    unsigned seed;
    int arrangement; // 0: drawn from 4 to 14
    int rowsToSolve;
};

class PlayTest : public testing::TestWithParam<PlayCase> {};

// The counter chooses the arrangement and the rows that solve it; every arrangement leaves a slot
// free and starts with fewer sorted rows than it needs; a full row of distractors is no sorted row.
TEST_P(PlayTest, CounterChoosesTheArrangement) {
    const PlayCase& c = GetParam();
    DrivenGame game(c.name, c.seed);
    Shelves shelves(game);
    shelves.open(recordBefore(c.counter, 5));
    game.step(3);
    const int placed = shelves.arrangement();
    if (c.arrangement != 0) {
        EXPECT_EQ(placed, c.arrangement);
    } else {
        EXPECT_GE(placed, 4);
        EXPECT_LE(placed, 14);
    }
    EXPECT_EQ(shelves.logic("LAmount"), c.rowsToSolve);
    EXPECT_TRUE(game.logged("MG3 = " + std::to_string(c.counter)));
    EXPECT_EQ(game.get("Level_num", "Label", "text"), "LEVEL 5");
    const std::vector<int> kinds = shelves.kinds();
    EXPECT_NE(std::count(kinds.begin(), kinds.end(), 0), 0) << "a slot is free";
    EXPECT_EQ(game.findTag("Detergent").size(),
              static_cast<std::size_t>(13 - std::count(kinds.begin(), kinds.end(), 0)))
        << "every bottle stands in a slot";
    EXPECT_LT(shelves.count(), c.rowsToSolve);
    // A full row of one kind counts only for kinds 1-3 (the third play starts with a row of
    // distractors)
    const std::vector<bool> flags = shelves.rows();
    for (std::size_t r = 0; r < 4; ++r) {
        const int k = kinds[3 * r + 1];
        if (k != 0 && k == kinds[3 * r + 2] && k == kinds[3 * r + 3]) {
            EXPECT_EQ(flags[r], k <= 3) << "row " << r + 1 << " of kind " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sorting, PlayTest,
                         testing::Values(PlayCase{"First", 1, 5, 1, 2}, PlayCase{"Third", 3, 5, 3, 2},
                                         PlayCase{"Fourth", 4, 5, 4, 3}, PlayCase{"Fourteenth", 14, 5, 14, 3},
                                         PlayCase{"FifteenthSeed5", 15, 5, 0, 3},
                                         PlayCase{"FifteenthSeed9", 15, 9, 0, 3},
                                         PlayCase{"FortiethSeed2", 40, 2, 0, 3}),
                         [](const testing::TestParamInfo<PlayCase>& info) {
                             return std::string(info.param.name);
                         });

// Without a release the hint comes 1.5 s after the start and goes with the first release; a
// release before then means no hint at all. The release (on the floor, no bottle) starts play:
// the camera's clip and the cloud's exit.
TEST(Sorting, HintWaitsOneAndAHalfSecondsUnlessPlayBegan) {
    {
        DrivenGame game("hint", 3);
        Shelves shelves(game);
        const long loaded = shelves.open(recordBefore(1));
        game.stepUntil([&] { return game.frame() >= loaded + 1 + 90; }, 100);
        EXPECT_EQ(game.createdAt("SO3_Hint(Clone)", loaded), loaded + 1 + 90)
            << "1.5 s after the start calls";
        EXPECT_FALSE(shelves.logic("gameIsStarted").get<bool>());
        const long released = shelves.startByReleaseOnTheFloor();
        bool startClip = false;
        for (const json& e : game.events("clip", released)) {
            startClip = startClip || (e["clip"] == "Start" && e["frame"] == released);
        }
        EXPECT_TRUE(startClip) << "the camera plays Start with the release";
        EXPECT_TRUE(game.findTag("Tip").empty()) << "the hint goes with the first release";
        EXPECT_TRUE(game.findTag("Cloud").empty()) << "the cloud goes";
        EXPECT_TRUE(shelves.logic("gameIsStarted").get<bool>());
    }
    {
        DrivenGame game("no-hint", 3);
        Shelves shelves(game);
        const long loaded = shelves.open(recordBefore(1));
        game.step(60);
        shelves.startByReleaseOnTheFloor();
        game.step(60);
        EXPECT_EQ(game.createdAt("SO3_Hint(Clone)", loaded), -1) << "a release within 1.5 s: no hint";
    }
}

// Drops on the first play, one after another, with the rows following them: a free slot takes the
// bottle exactly; empty space and an occupied slot send it back; over two free slots it lands in
// the last one entered; after each drop, presses pick nothing for 0.2 s.
TEST(Sorting, DropsLandInFreeSlotsOnly) {
    DrivenGame game("drops", 4);
    Shelves shelves(game);
    shelves.open(recordBefore(1));
    shelves.startByReleaseOnTheFloor();
    // Play 1: row 1 coral mint coral, row 2 mint coral mint, rows 3 and 4 and the spare free
    ASSERT_EQ(shelves.kinds(), (std::vector<int>{0, 1, 2, 1, 2, 1, 2, 0, 0, 0, 0, 0, 0}));

    // A free slot: the mint of slot 2 goes to slot 7, exactly there, with a light pulse
    const std::string mint = shelves.bottleIn(2)["name"];
    long released = shelves.move(2, 7);
    EXPECT_TRUE(samePosition(shelves.position(mint), shelves.slot(7)));
    bool pulse = false;
    for (const json& e : game.events("haptic", released)) {
        pulse = pulse || (e["pulse"] == "light" && e["frame"] == released);
    }
    EXPECT_TRUE(pulse) << "a light pulse with the drop";

    // Empty space (left of the shelves, no reader there): back to where it was picked up
    const Point pressedThere = game.tapPoint(shelves.bottleIn(7)["id"]);
    shelves.carry(7, {}, {pressedThere.first - 250.0, pressedThere.second});
    EXPECT_TRUE(samePosition(shelves.position(mint), shelves.slot(7))) << "back in slot 7";

    // An occupied slot: back again, the bottle there untouched
    const std::string coral = shelves.bottleIn(1)["name"];
    const json bottle = shelves.bottleIn(7);
    const Point pressed = game.tapPoint(bottle["id"]);
    shelves.carry(7, {}, shelves.over(pressed, 7, 1));
    EXPECT_TRUE(samePosition(shelves.position(mint), shelves.slot(7)));
    EXPECT_TRUE(samePosition(shelves.position(coral), shelves.slot(1)));

    // Over two free slots (8, then 9) and on to the right of the shelves: it lands in 9, the last
    // one entered
    const Point beyond = shelves.over(pressedThere, 7, 9);
    shelves.carry(7, {8, 9}, {beyond.first + 250.0, beyond.second});
    EXPECT_TRUE(samePosition(shelves.position(mint), shelves.slot(9)));

    // The coral of slot 5 into the free slot 2: row 1 is coral, coral, coral
    released = shelves.move(5, 2);
    game.step(3);
    EXPECT_EQ(shelves.rows(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(shelves.count(), 1);

    // Right after a drop: a press within 0.2 s carries nothing, the next frame's does
    const std::string next = shelves.bottleIn(4)["name"];
    const json before = shelves.position(next);
    const Point at = game.tapPoint(shelves.bottleIn(4)["id"]);
    released = shelves.move(6, 5);
    while (game.frame() < released + kBlockFrames - 1) {
        game.step();
    }
    game.pointer("down", at);
    game.step();
    ASSERT_EQ(game.frame(), released + kBlockFrames);
    game.pointer("move", {at.first + 80.0, at.second});
    game.step();
    EXPECT_TRUE(samePosition(shelves.position(next), before)) << "picked inside the 0.2 s";
    game.pointer("up", {at.first + 80.0, at.second});
    game.step();
    game.pointer("down", at);
    game.step();
    game.pointer("move", {at.first + 80.0, at.second});
    game.step();
    EXPECT_FALSE(samePosition(shelves.position(next), before)) << "no carry after the 0.2 s";
    game.pointer("up", {at.first + 80.0, at.second});
    game.step(3);
    EXPECT_TRUE(samePosition(shelves.position(next), before))
        << "over its own slot and an occupied one: back";

    // A press and a release in one frame (0.2 s after that drop) move nothing
    game.step(kBlockFrames);
    game.pointer("down", at);
    game.pointer("up", at);
    game.step(3);
    EXPECT_TRUE(samePosition(shelves.position(next), before));
    EXPECT_FALSE(shelves.logic("isDrag").get<bool>());

    // Breaking row 1 takes it out of the count
    shelves.move(1, 10);
    game.step(3);
    EXPECT_EQ(shelves.rows(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(shelves.count(), 0);
}

// A carry released in the same frame as the next press (a quick second touch, on the floor or on
// another bottle) lands in the free slot it was over: the new press does not leave it hanging at
// the carry depth, and picks nothing itself within the 0.2 s after the drop.
TEST(Sorting, AReleaseAndTheNextPressInOneFrameLandTheBottle) {
    struct Case {
        const char* pressed;
        bool onABottle;
    };
    for (const Case c : {Case{"the floor", false}, Case{"another bottle", true}}) {
        SCOPED_TRACE(c.pressed);
        DrivenGame game("quick", 4);
        Shelves shelves(game);
        shelves.open(recordBefore(1));
        shelves.startByReleaseOnTheFloor();
        const std::string mint = shelves.bottleIn(2)["name"];
        const json other = shelves.bottleIn(4);
        const Point next = c.onABottle ? game.tapPoint(other["id"]) : Point{540.0, 300.0};
        const Point pressed = game.tapPoint(shelves.bottleIn(2)["id"]);
        const Point end = shelves.over(pressed, 2, 7);
        game.pointer("down", pressed);
        game.step();
        for (int i = 1; i <= 6; ++i) {
            const double t = i / 6.0;
            game.pointer("move", {pressed.first + (end.first - pressed.first) * t,
                                  pressed.second + (end.second - pressed.second) * t});
            game.step();
        }
        game.step(3);
        game.pointer("up", end);
        game.pointer("down", next);
        game.step();
        EXPECT_TRUE(samePosition(shelves.position(mint), shelves.slot(7))) << "landed in the free slot";
        EXPECT_FALSE(shelves.logic("isDrag").get<bool>());
        game.pointer("move", {next.first + 80.0, next.second});
        game.step(3);
        EXPECT_TRUE(samePosition(shelves.position(other["name"]), shelves.slot(4)))
            << "picked inside the 0.2 s";
        game.pointer("up", {next.first + 80.0, next.second});
        game.step(3);
        EXPECT_TRUE(samePosition(shelves.position(mint), shelves.slot(7)));
    }
}

// A bottle carried along a full row (its bottles standing, row sorted) leaves every slot of it
// occupied and the row counted the whole way.
TEST(Sorting, CarryingPastOccupiedSlotsLeavesThemOccupied) {
    DrivenGame game("past", 4);
    Shelves shelves(game);
    shelves.open(recordBefore(1));
    shelves.startByReleaseOnTheFloor();
    shelves.move(2, 10); // row 1: coral, -, coral
    shelves.move(5, 2);  // row 1 sorted
    game.step(3);
    ASSERT_EQ(shelves.count(), 1);

    // The mint of slot 4 along row 1 and back down to slot 4
    const json bottle = shelves.bottleIn(4);
    const Point pressed = game.tapPoint(bottle["id"]);
    game.pointer("down", pressed);
    game.step();
    for (const int i : {1, 2, 3, 2, 1}) {
        const Point at = shelves.over(pressed, 4, i);
        for (int f = 0; f < 5; ++f) {
            game.pointer("move", at);
            game.step();
            EXPECT_EQ(shelves.rows()[0], true) << "row 1 broken while the bottle passed slot " << i;
            EXPECT_EQ(shelves.count(), 1);
        }
    }
    game.pointer("move", pressed);
    game.step(3);
    game.pointer("up", pressed);
    game.step(3);
    EXPECT_TRUE(samePosition(shelves.position(bottle["name"]), shelves.slot(4)));
    EXPECT_EQ(shelves.count(), 1);
}

// The first play solved in four moves: praise, confetti and the pleased customer as the second
// row is sorted; 1 s later the camera turns to the customer and the ending begins: the check mark
// 0.5 s in, the final confetti 1 s in and, 5 s in, the record saved once (level and MG3 up,
// GameID 3, the rest as it was) and the next level loaded. No bottle can be picked once solved.
TEST(Sorting, SolvingTheFirstPlayEndsTheLevel) {
    DrivenGame game("solve", 6);
    Shelves shelves(game);
    const json before = recordBefore(1);
    shelves.open(before);
    shelves.startByReleaseOnTheFloor();
    shelves.move(2, 7);
    shelves.move(5, 2);
    shelves.move(4, 8);
    game.step(3);
    EXPECT_EQ(shelves.count(), 1);
    EXPECT_FALSE(shelves.logic("levelComplete").get<bool>());
    const long released = shelves.move(6, 9);
    ASSERT_TRUE(game.stepUntil([&] { return game.createdAt("Praise(Clone)", released) >= 0; }, 10));
    const long solved = game.createdAt("Praise(Clone)", released);
    EXPECT_LE(solved, released + 4) << "the slot reports the bottle within a few frames";
    EXPECT_EQ(shelves.rows(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(shelves.count(), 2);
    EXPECT_EQ(game.createdAt("ConfettiBurst(Clone)", released), solved);
    EXPECT_EQ(game.createdAt("Customer1(Clone)", released), solved) << "the first play's customer";
    game.step(2);
    const json customer = game.findName("Customer1(Clone)");
    ASSERT_EQ(customer.size(), 1u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(customer[0]["position"][i].get<double>(), kCustomerSpot[static_cast<std::size_t>(i)],
                    1e-4);
        EXPECT_NEAR(customer[0]["scale"][i].get<double>(), 0.85, 1e-5);
    }
    // Its own happy face shows, while the asking customer keeps speaking
    int happyFaces = 0;
    for (const json& face : game.findName("FaceHappy")) {
        const bool shown = face["scale"][0].get<double>() > 0.5;
        const bool own = face["path"].get<std::string>().find("/Customer1(Clone)/") != std::string::npos;
        EXPECT_EQ(shown, own) << face["path"];
        happyFaces += shown ? 1 : 0;
    }
    EXPECT_EQ(happyFaces, 1);

    // No bottle can be picked now
    const json bottle = shelves.bottleIn(1);
    const Point pressed = game.tapPoint(bottle["id"]);
    game.pointer("down", pressed);
    game.step();
    game.pointer("move", {pressed.first + 150.0, pressed.second});
    game.step(2);
    EXPECT_TRUE(samePosition(shelves.position(bottle["name"]), shelves.slot(1))) << "picked after the end";
    game.pointer("up", {pressed.first + 150.0, pressed.second});

    ASSERT_TRUE(
        game.stepUntil([&] { return !game.events("store", released).empty(); }, 8 * kFramesPerSecond));
    long endClip = -1;
    for (const json& e : game.events("clip", released)) {
        endClip = e["clip"] == "End" && endClip < 0 ? e["frame"].get<long>() : endClip;
    }
    EXPECT_EQ(endClip, solved + 60) << "the camera's End 1 s after the praise";
    EXPECT_EQ(game.createdAt("CheckMark(Clone)", released), solved + 60 + 30);
    EXPECT_EQ(game.createdAt("ConfettiFinal(Clone)", released), solved + 60 + 60);
    EXPECT_EQ(game.events("store", released)[0]["frame"].get<long>(), solved + 60 + 300);
    EXPECT_TRUE(game.stepUntil([&] { return game.sceneName() == "Game4"; }, 30)) << "the next level comes";
    game.step(60);
    EXPECT_EQ(game.events("store", released).size(), 1u) << "saved once";
    json expected = before;
    expected["Level"] = 4;
    expected["MG3"] = 2;
    expected["GameID"] = 3;
    EXPECT_EQ(game.store(), expected);
}

// START begins play (its own press does not, the drag input's release of it does too) and hides,
// going 1.5 s later; Reload opens the level afresh and changes nothing in the record.
TEST(Sorting, StartButtonAndReload) {
    DrivenGame game("buttons", 8);
    Shelves shelves(game);
    const json before = recordBefore(2);
    shelves.open(before);
    game.setRequireMiddleOfScreen(false);
    const long pressed = game.tap("TapToStart");
    const long released = pressed + 1;
    bool hidden = false;
    bool started = false;
    for (const json& e : game.events("clip", pressed)) {
        hidden = hidden || (e["clip"] == "Hiden" && e["frame"] == released);
        started = started || (e["clip"] == "Start" && e["frame"] == released);
    }
    EXPECT_TRUE(hidden) << "the button plays Hiden";
    EXPECT_TRUE(started) << "the camera plays Start";
    EXPECT_TRUE(shelves.logic("gameIsStarted").get<bool>());
    game.stepUntil([&] { return !game.has("TapToStart"); }, 120);
    EXPECT_EQ(game.frame(), released + 90) << "the button goes 1.5 s after the press";

    const int loads = game.sceneLoads();
    game.tap("Reload");
    ASSERT_TRUE(game.stepUntil([&] { return game.sceneLoads() > loads; }, 5));
    game.step(2);
    EXPECT_EQ(game.sceneName(), "Game3");
    EXPECT_TRUE(game.has("TapToStart")) << "afresh";
    EXPECT_FALSE(shelves.logic("gameIsStarted").get<bool>());
    EXPECT_EQ(shelves.arrangement(), 2);
    EXPECT_EQ(game.store(), before) << "the record is not changed";
}

// While the settings panel is open nothing reaches the level: a bottle pressed and moved stays.
// Closed again, the same press carries it.
TEST(Sorting, NothingWhileTheSettingsPanelIsOpen) {
    DrivenGame game("settings", 9);
    Shelves shelves(game);
    shelves.open(recordBefore(1));
    shelves.startByReleaseOnTheFloor();
    const json bottle = shelves.bottleIn(1);
    const Point at = game.tapPoint(bottle["id"]);
    game.setRequireMiddleOfScreen(false);
    game.tap("SettingsButton");
    game.step(30);
    ASSERT_TRUE(game.get("Interface", "UI", "isSettings").get<bool>());
    game.pointer("down", at);
    game.step();
    game.pointer("move", {at.first, at.second - 200.0});
    game.step(3);
    EXPECT_TRUE(samePosition(shelves.position(bottle["name"]), shelves.slot(1))) << "carried under the panel";
    EXPECT_FALSE(shelves.logic("isDrag").get<bool>());
    game.pointer("up", {at.first, at.second - 200.0});
    game.step();
    game.tap("Close");
    game.step(30);
    ASSERT_FALSE(game.get("Interface", "UI", "isSettings").get<bool>());
    game.pointer("down", at);
    game.step();
    game.pointer("move", {at.first, at.second - 200.0});
    game.step(3);
    EXPECT_FALSE(samePosition(shelves.position(bottle["name"]), shelves.slot(1))) << "carried once closed";
    game.pointer("up", {at.first, at.second - 200.0});
    game.step(3);
}

} // namespace
