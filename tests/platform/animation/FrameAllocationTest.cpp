// Playing clips every frame must not allocate.
#include "AnimationFakes.h"
#include "platform/animation/AnimatorState.h"
#include "platform/animation/ClipReader.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

AnimationClip readClip(const char* text) {
    AnimationClip clip;
    const Status status = parseClip(nlohmann::json::parse(text), clip);
    // EXPECT is used because the fatal ASSERT macros only work in functions that return void.
    // After a failed read the test goes on with an empty clip and is already marked as failed.
    EXPECT_TRUE(status.ok()) << status.error;
    return clip;
}

TEST(FrameAllocation, PlayersAndAnimatorsAdvanceWithoutAllocating) {
    AnimationLibrary library;
    // Between them the two clips cover smooth and linear keys, a material value, an on/off
    // property, a child path, and both wrap modes that never end, so there is something to write
    // in every frame.
    library.addClip(readClip(R"({"name": "Wobble", "length": 0.5, "wrap": "pingpong", "curves": [
        {"property": "rotation.z", "interp": "smooth", "keys": [{"t": 0, "v": -10}, {"t": 0.25, "v": 10}, {"t": 0.5, "v": 0}]},
        {"path": "Lid", "property": "material.Glow", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}]},
        {"path": "Lid", "property": "active", "keys": [{"t": 0, "v": 1}, {"t": 0.3, "v": 0}]}],
        "events": [{"time": 0, "operation": "Tick"}, {"time": 0.5, "operation": "Tock"}]})"));
    library.addClip(readClip(R"({"name": "Spin", "length": 0.2, "wrap": "loop", "curves": [
        {"property": "rotation.y", "keys": [{"t": 0, "v": 0}, {"t": 0.2, "v": 360}]}],
        "events": [{"time": 0.1, "operation": "Half"}]})"));
    AnimationSet set;
    set.name = "Toy";
    set.states = {{"Wobble", "Wobble", 1.0f}, {"Spin", "Spin", 2.0f}};
    set.defaultState = "Wobble";
    // Both transitions start from "any", so each trigger has a match whichever state the animator
    // is in.
    set.transitions = {{"any", "spin", "Spin"}, {"any", "wobble", "Wobble"}};
    library.addSet(set);

    test::FakeResolver resolver;
    // These are the two paths the clips' curves use: the empty one for curves that give no path,
    // and the child "Lid".
    resolver.paths = {"", "Lid"};
    test::RecordingSink sink;
    AnimatorState animator;
    animator.setAnimationSet("Toy", library, resolver);
    ClipPlayer player;
    player.addClip(library.findClip("Wobble"), resolver);
    player.addClip(library.findClip("Spin"), resolver);

    // Switching clips and states now and then, with some long frames that pass several laps
    const auto playFrames = [&] {
        for (int frame = 0; frame < 600; ++frame) {
            // Switches every 50 frames: to Spin at 0, 100, 200 and so on, to Wobble at 50, 150 and
            // so on. A run ends on Wobble, so the next one begins with a real switch.
            if (frame % 50 == 0) {
                animator.setTrigger(frame % 100 == 0 ? "spin" : "wobble");
                player.play(frame % 100 == 0 ? "Spin" : "Wobble");
            }
            // A 0.3 s frame takes the player through one and a half laps of the 0.2 s Spin clip,
            // so several events can fire in one advance.
            const float dt = (frame % 7 == 0) ? 0.3f : 1.0f / 60.0f;
            animator.advance(dt, sink);
            player.advance(dt, sink);
        }
    };
    // The first run lets the sink's map and the event lists grow to their size
    playFrames();
    // Must be created after the first run, or the growth of the containers would be counted. The
    // second run repeats the same frames and so needs no more room than the first.
    const AllocationCounter allocations;
    playFrames();
    EXPECT_EQ(allocations.count(), 0);
}

} // namespace
} // namespace sq
