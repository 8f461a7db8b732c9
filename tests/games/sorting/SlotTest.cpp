// Slots, readers and the drag input with real bottles: presses and moves at the bottles' and the
// slots' screen points. In this content every slot's trigger reaches through the carry depth, so a
// bottle carried along row 2 passes through that row's slots.
#include "SortingFixture.h"
#include "platform/physics/scene/BoxCollider.h"

#include <vector>

namespace sq::test {
namespace {

class SlotTest : public SortingFixture {
protected:
    // Every reader's box is enabled (true), or every one disabled (false); anything else fails.
    bool readersEnabled() {
        int on = 0;
        const std::vector<ObjectId>& readers = scene().findAllWithTag("Reader");
        for (const ObjectId id : readers) {
            on += scene().handle(id).getComponent<BoxCollider>()->enabled() ? 1 : 0;
        }
        EXPECT_TRUE(on == 0 || on == static_cast<int>(readers.size())) << on << " readers on";
        return on > 0;
    }
};

// Play 1: the spare holds a coral bottle, row 1 two more, row 2 is sorted (mint). The spare's
// bottle is carried through the three occupied slots of row 2 and up into the free slot of row 1:
// row 2 stays counted the whole way (each slot counts its one bottle, not the colliders passing),
// the bottle lands in row 1's free slot and the second sorted row solves the level.
TEST_F(SlotTest, CarriedBottlePassesThroughOccupiedSlotsWithoutEmptyingThem) {
    Achievement::mg3 = 1;
    openGame();
    ASSERT_TRUE(logic().L2);
    ASSERT_EQ(logic().LCount, 1);
    EXPECT_FALSE(readersEnabled()) << "no carry, no readers";

    // The carried bottle keeps its offset to the pointer: the pointer over slot I is the press
    // point moved by the screen step from the spare to slot I
    const SceneObject bottle = scene().findByName("B0");
    const Vec2 pressed = tapPoint(bottle);
    const auto over = [&](int i) { return pressed + slotScreen(i) - slotScreen(0); };
    pointer(InputEvent::Kind::PointerDown, pressed);
    frames(1);
    EXPECT_NEAR(bottle.position().z, Touch_3::kCarryDepth, 1e-5f) << "the bottle is carried in front";

    // Across row 2, left to right, then up into slot 3
    const std::vector<Vec2> path{over(4) - Vec2(120.0f, 0.0f), over(4), over(5), over(6),
                                 over(6) + Vec2(0.0f, 60.0f),  over(3)};
    for (const Vec2 at : path) {
        for (int i = 0; i < 6; ++i) {
            pointer(InputEvent::Kind::PointerMove, at);
            frames(1);
            EXPECT_TRUE(readersEnabled()) << "readers on while carrying";
            EXPECT_TRUE(slot(4).filled && slot(5).filled && slot(6).filled)
                << "row 2 emptied by a passing bottle";
            EXPECT_TRUE(logic().L2);
            EXPECT_EQ(logic().LCount, 1);
        }
    }
    for (int i : {4, 5, 6}) {
        EXPECT_EQ(slot(i).counter, 1) << "slot " << i << " counts its own bottle once";
        EXPECT_EQ(slot(i).id, 2);
    }

    pointer(InputEvent::Kind::PointerUp, over(3));
    frames(1);
    EXPECT_EQ(bottle.position(), scene().findByName("Slot3").position()) << "landed in the last free slot";
    frames(4);
    EXPECT_FALSE(readersEnabled());
    EXPECT_TRUE(slot(3).filled);
    EXPECT_EQ(slot(3).id, 1);
    EXPECT_FALSE(slot(0).filled) << "the spare is free again";
    EXPECT_EQ(slot(0).id, 0);
    EXPECT_TRUE(logic().L1);
    EXPECT_EQ(logic().LCount, 2);
    EXPECT_TRUE(logic().levelComplete);
}

// A slot counts bottles only, and never below zero: the exit of a bottle's second ("Tag")
// collider or of a reader's box leaves an occupied slot occupied, and an exit without an entry
// leaves a free slot at zero.
TEST_F(SlotTest, SlotCountsBottlesOnly) {
    Achievement::mg3 = 1;
    openGame();
    ASSERT_EQ(slot(1).counter, 1) << "a bottle with two colliders counts once";
    ASSERT_EQ(slot(3).counter, 0);

    Collider* grip = scene().findByName("B1").find("Grip").getComponent<Collider>();
    Collider* reader = scene().findByName("Reader1").getComponent<Collider>();
    Collider* bottle = scene().findByName("B1").getComponent<Collider>();
    ASSERT_TRUE(grip != nullptr && reader != nullptr && bottle != nullptr);
    slot(1).onTriggerExit(*grip);
    slot(1).onTriggerExit(*reader);
    slot(3).onTriggerExit(*bottle);
    frames(1);
    EXPECT_EQ(slot(1).counter, 1);
    EXPECT_TRUE(slot(1).filled) << "the bottle still stands in slot 1";
    EXPECT_EQ(slot(1).id, 1);
    EXPECT_EQ(slot(3).counter, 0) << "never below zero";
    EXPECT_FALSE(slot(3).filled);
}

} // namespace
} // namespace sq::test
