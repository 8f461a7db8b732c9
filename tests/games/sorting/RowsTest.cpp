// The level controller's choices from the counter and its judgement of the rows, driven through
// the slots' own fields (the arrangements Play2-Play14 hold one bottle, in the spare slot, so the
// rows hold nothing the test did not put there).
#include "SortingFixture.h"
#include "platform/physics/scene/BoxCollider.h"
#include "shell/Character.h"

#include <set>
#include <vector>

namespace sq::test {
namespace {

class RowsTest : public SortingFixture {
protected:
    // Slot I holds a bottle of kind ID (or none: counter 0).
    void put(int i, int id) {
        slot(i).counter = 1;
        slot(i).id = id;
    }
    void empty(int i) { slot(i).counter = 0; }
    void fillRow(int row, int a, int b, int c) {
        put(3 * row - 2, a);
        put(3 * row - 1, b);
        put(3 * row, c);
    }
    // The slots' frame calls come after the controller's: two frames for a change to be judged.
    void judge() { frames(2); }
    std::vector<bool> flags() {
        const Logic_3& l = logic();
        return {l.L1, l.L2, l.L3, l.L4};
    }
};

struct PlayCase {
    int counter;
    int arrangement;
    int rows;
};

class PlayChoiceTest : public SortingFixture, public testing::WithParamInterface<PlayCase> {};

// Plays 1-14 come in turn (a record below 1 plays as the first); two rows solve the first three.
TEST_P(PlayChoiceTest, CounterChoosesArrangementAndRows) {
    const PlayCase& c = GetParam();
    Achievement::mg3 = c.counter;
    openGame();
    EXPECT_TRUE(scene().findByName("Play" + std::to_string(c.arrangement) + "(Clone)"))
        << "MG3 " << c.counter << " places arrangement " << c.arrangement;
    EXPECT_EQ(logic().LAmount, c.rows);
    EXPECT_FALSE(scene().findAllWithTag("Detergent").empty()) << "the level has bottles";
}

INSTANTIATE_TEST_SUITE_P(Sorting, PlayChoiceTest,
                         testing::Values(PlayCase{-5, 1, 2}, PlayCase{0, 1, 2}, PlayCase{1, 1, 2},
                                         PlayCase{3, 3, 2}, PlayCase{4, 4, 3}, PlayCase{14, 14, 3}));

// From the fifteenth play on, the arrangement is drawn from 4-14, each of them coming up.
TEST_F(SortingFixture, LaterPlaysDrawFromFourToFourteen) {
    std::set<int> drawn;
    for (int seed = 1; seed <= 120; ++seed) {
        Random::global().seed(static_cast<std::uint64_t>(seed));
        Achievement::mg3 = 15 + seed % 3;
        openGame();
        for (int n = 1; n <= 14; ++n) {
            if (scene().findByName("Play" + std::to_string(n) + "(Clone)")) {
                drawn.insert(n);
            }
        }
        EXPECT_EQ(logic().LAmount, 3);
    }
    EXPECT_EQ(drawn, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

struct SlotChange {
    int slot;
    int id; // -1: the slot is emptied
};
struct RowCase {
    const char* name;
    std::vector<SlotChange> first;  // judged, then
    std::vector<SlotChange> second; // judged again
    std::vector<bool> rows;         // L1-L4 after the second
    int count;
};

class RowJudgementTest : public RowsTest, public testing::WithParamInterface<RowCase> {};

TEST_P(RowJudgementTest, RowsCountAsSorted) {
    const RowCase& c = GetParam();
    Achievement::mg3 = 4; // three rows solve it: no case here ends the level
    openGame();
    for (const auto* changes : {&c.first, &c.second}) {
        for (const SlotChange& change : *changes) {
            if (change.id < 0) {
                empty(change.slot);
            } else {
                put(change.slot, change.id);
            }
        }
        judge();
    }
    EXPECT_EQ(flags(), c.rows);
    EXPECT_EQ(logic().LCount, c.count);
    EXPECT_FALSE(logic().levelComplete);
}

INSTANTIATE_TEST_SUITE_P(
    Sorting, RowJudgementTest,
    testing::Values(
        RowCase{"OneKind", {{4, 1}, {5, 1}, {6, 1}}, {}, {false, true, false, false}, 1},
        RowCase{"EachOfTheThreeKinds",
                {{1, 1}, {2, 1}, {3, 1}, {7, 3}, {8, 3}, {9, 3}},
                {},
                {true, false, true, false},
                2},
        RowCase{"DistractorsNeverCount", {{10, 4}, {11, 4}, {12, 4}}, {}, {false, false, false, false}, 0},
        RowCase{"KindZeroNeverCounts", {{10, 0}, {11, 0}, {12, 0}}, {}, {false, false, false, false}, 0},
        RowCase{"MixedNeverCounts", {{4, 1}, {5, 2}, {6, 1}}, {}, {false, false, false, false}, 0},
        RowCase{"SortedThenChangedWithoutAnEmptySlotStays",
                {{4, 2}, {5, 2}, {6, 2}},
                {{5, 3}},
                {false, true, false, false},
                1},
        RowCase{
            "SortedThenEmptiedGoes", {{4, 2}, {5, 2}, {6, 2}}, {{5, -1}}, {false, false, false, false}, 0},
        RowCase{
            "SpareSlotBelongsToNoRow", {{0, 1}, {1, 1}, {2, 1}}, {{0, 2}}, {false, false, false, false}, 0}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// The level is solved in the frame LCount reaches LAmount, once: praise, confetti and a pleased
// customer beside the shelves with only its own faces changed.
TEST_F(RowsTest, SolvedWhenTheCountReachesTheAmount) {
    Achievement::mg3 = 2;
    openGame();
    fillRow(1, 1, 1, 1);
    judge();
    EXPECT_FALSE(logic().levelComplete) << "one row of two";
    EXPECT_FALSE(scene().findByName("Praise(Clone)"));
    fillRow(3, 2, 2, 2);
    judge();
    EXPECT_EQ(logic().LCount, 2);
    EXPECT_TRUE(logic().levelComplete);
    EXPECT_TRUE(scene().findByName("Praise(Clone)"));
    EXPECT_TRUE(scene().findByName("Confetti(Clone)"));
    const SceneObject figure = scene().findByName("Figure2(Clone)");
    ASSERT_TRUE(figure) << "the second play's customer";
    EXPECT_NEAR(figure.position().x, 2.13f, 1e-5f);
    EXPECT_NEAR(figure.position().z, 1.24f, 1e-5f);
    EXPECT_NEAR(figure.localScale().x, 0.85f, 1e-6f);
    EXPECT_TRUE(figure.getComponent<Character>()->happy);
    frames(1);
    EXPECT_EQ(figure.find("Head/FaceHappy").localScale(), Vec3(1.0f));

    // Broken and sorted again: the count follows, the completion does not come twice
    empty(7);
    judge();
    EXPECT_EQ(logic().LCount, 1);
    put(7, 2);
    judge();
    EXPECT_EQ(logic().LCount, 2);
    EXPECT_EQ(created("Praise(Clone)"), 1);
    EXPECT_EQ(created("Figure2(Clone)"), 1);
}

// Without all thirteen slots no row is judged, and the level cannot be solved.
TEST_F(RowsTest, FewerThanThirteenSlotsJudgeNothing) {
    Achievement::mg3 = 1;
    openGame();
    logic().sensor.resize(12);
    fillRow(1, 1, 1, 1);
    fillRow(3, 3, 3, 3);
    judge();
    EXPECT_EQ(logic().LCount, 1) << "only what was counted before the slots went missing";
    EXPECT_FALSE(logic().levelComplete);
}

} // namespace
} // namespace sq::test
