/*
 * Checks how raw pointer and key events turn into input state that stays fixed for a frame. The
 * tests queue events, call beginFrame() to fold them into the state, then read flags, positions
 * and touches. One-frame signals such as pressed, released and an ended touch must be gone after
 * the next beginFrame(), even when nothing new was queued. Each test builds its own Input, so no
 * state carries over between them.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

// The key only fills the last field of the event; no pointer test reads it back.
InputEvent down(Vec2 at, int finger = 0) {
    return {InputEvent::Kind::PointerDown, finger, at, Key::Left};
}
InputEvent move(Vec2 at, int finger = 0) {
    return {InputEvent::Kind::PointerMove, finger, at, Key::Left};
}
InputEvent up(Vec2 at, int finger = 0) {
    return {InputEvent::Kind::PointerUp, finger, at, Key::Left};
}

// Comparing the three flags as one value makes each expectation pin all of them, so a flag that is
// wrongly set cannot go unnoticed.
struct PointerState {
    bool pressed, held, released;
    bool operator==(const PointerState&) const = default;
};

PointerState pointer(const Input& input) {
    return {input.pointerPressed(), input.pointerHeld(), input.pointerReleased()};
}

TEST(InputTest, PressHoldReleaseFrameByFrame) {
    Input input;
    input.queue(down({100, 200}));
    input.beginFrame();
    EXPECT_EQ(pointer(input), (PointerState{true, true, false}));
    EXPECT_EQ(input.pointerPosition(), Vec2(100, 200));
    input.beginFrame();
    EXPECT_EQ(pointer(input), (PointerState{false, true, false}));
    input.queue(up({110, 200}));
    input.beginFrame();
    EXPECT_EQ(pointer(input), (PointerState{false, false, true}));
    EXPECT_EQ(input.pointerPosition(), Vec2(110, 200));
    input.beginFrame();
    EXPECT_EQ(pointer(input), (PointerState{false, false, false}));
}

// A tap shorter than a frame is still seen: pressed and released in the same frame
TEST(InputTest, PressAndReleaseInOneFrame) {
    Input input;
    input.queue(down({5, 5}));
    input.queue(up({5, 5}));
    input.beginFrame();
    // Held describes the end of the frame, so it is false here although pressed is true.
    EXPECT_EQ(pointer(input), (PointerState{true, false, true}));
    EXPECT_FALSE(input.pointerReleasedBeforePress());
    // The finger is already up, yet its touch must stay listed for this one frame or the tap would
    // be lost to code that reads touches.
    ASSERT_EQ(input.touches().size(), 1u);
    input.beginFrame();
    EXPECT_EQ(pointer(input), (PointerState{false, false, false}));
    EXPECT_TRUE(input.touches().empty());
}

// A press let go and the next one begun within a frame: both seen, the release first and where it
// happened, the pointer where the new press is
TEST(InputTest, AReleaseThenTheNextPressInOneFrame) {
    Input input;
    input.queue(down({5, 5}));
    input.beginFrame();
    input.queue(up({6, 5}));
    input.queue(down({300, 40}));
    input.beginFrame();
    EXPECT_EQ(pointer(input), (PointerState{true, true, true}));
    // The three flags alone cannot give the order: a tap also sets pressed and released. This flag
    // tells the two cases apart, being false for the tap above.
    EXPECT_TRUE(input.pointerReleasedBeforePress());
    EXPECT_EQ(input.pointerReleasePosition(), Vec2(6, 5));
    EXPECT_EQ(input.pointerPosition(), Vec2(300, 40));
    input.beginFrame();
    EXPECT_EQ(pointer(input), (PointerState{false, true, false}));
    EXPECT_FALSE(input.pointerReleasedBeforePress());
}

TEST(InputTest, TouchPhasesAndDeltasFollowTheFinger) {
    Input input;
    // at() throws on a missing touch, so the test fails cleanly instead of reading past the end.
    const auto phaseAndDelta = [&](int index) {
        const Touch& t = input.touches().at(static_cast<std::size_t>(index));
        return std::make_pair(t.phase, t.delta);
    };
    input.queue(down({10, 10}));
    input.beginFrame();
    EXPECT_EQ(phaseAndDelta(0), std::make_pair(TouchPhase::Began, Vec2(0, 0)));

    // The delta spans the whole frame: from (10, 10) to (20, 14) gives (10, 4), not the (5, 2) of
    // the last move.
    input.queue(move({15, 12}));
    input.queue(move({20, 14}));
    input.beginFrame();
    EXPECT_EQ(phaseAndDelta(0), std::make_pair(TouchPhase::Moved, Vec2(10, 4))) << "both moves of the frame";

    input.beginFrame();
    EXPECT_EQ(phaseAndDelta(0), std::make_pair(TouchPhase::Stationary, Vec2(0, 0)));

    // The release carries its own movement: 25 - 20 gives a delta of (5, 0) along with the Ended
    // phase.
    input.queue(up({25, 14}));
    input.beginFrame();
    EXPECT_EQ(phaseAndDelta(0), std::make_pair(TouchPhase::Ended, Vec2(5, 0)));
    input.beginFrame();
    EXPECT_TRUE(input.touches().empty());
}

TEST(InputTest, SecondFingerIsATouchButNotThePointer) {
    Input input;
    input.queue(down({10, 10}, 0));
    input.queue(down({500, 900}, 1));
    input.beginFrame();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].finger, 0);
    EXPECT_EQ(input.touches()[1].finger, 1);
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 10));

    input.queue(up({500, 900}, 1));
    input.beginFrame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerReleased());
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Ended);

    input.queue(down({1, 1}, Input::kMaxFingers)); // out of range: ignored, never a crash
    input.queue(down({1, 1}, -1));
    // Finger 1 ended in the previous frame and is dropped now, so only finger 0 remains.
    input.beginFrame();
    EXPECT_EQ(input.touches().size(), 1u);
}

TEST(InputTest, KeysAreHeldUntilReleasedAndClearForgetsEverything) {
    Input input;
    input.queue({InputEvent::Kind::KeyDown, 0, {}, Key::Left});
    // The second frame has no key event, which shows that held outlasts the frame of the press.
    input.beginFrame();
    input.beginFrame();
    EXPECT_TRUE(input.keyHeld(Key::Left));
    EXPECT_FALSE(input.keyHeld(Key::Right));
    input.queue({InputEvent::Kind::KeyUp, 0, {}, Key::Left});
    input.beginFrame();
    EXPECT_FALSE(input.keyHeld(Key::Left));

    input.queue({InputEvent::Kind::KeyDown, 0, {}, Key::Right});
    input.queue(down({3, 3}));
    input.beginFrame();
    // The effect is checked without another beginFrame(), so clear() has to reset the current
    // state at once. The screen size is not part of what it forgets.
    input.clear();
    EXPECT_FALSE(input.keyHeld(Key::Right));
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.touches().empty());
    EXPECT_EQ(input.screenSize(), Vec2(1080, 1920));
}

} // namespace
} // namespace sq
