/*
 * Drives an AnimatorState by hand, without an engine, to pin down how triggers, transitions and
 * set changes pick the clip that plays. The fixture fills a library with three clips and a set
 * parsed from JSON, then hands both to the animator along with a fake resolver. Tests set
 * triggers, call advance and read from a recording sink what the current clip wrote. Transitions
 * happen in advance and not in setTrigger, so a state is checked after an advance.
 */
#include "platform/animation/AnimatorState.h"

#include "AnimationFakes.h"
#include "platform/animation/AnimationSetReader.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

using test::FakeResolver;
using test::RecordingSink;

// Each clip writes its own mark to position.x so the sink shows which one plays.
AnimationClip markClip(std::string name, float mark, WrapMode wrap = WrapMode::Loop) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = 1.0f;
    clip.wrap = wrap;
    // A single key makes a constant curve, so the mark reads the same at whatever time the clip
    // stands.
    clip.curves.push_back(test::curveOn("", "position.x", AnimationCurve({{0.0f, mark}})));
    // This ramp equals the clip's own time from 0 to 1 s, so position.y tells how far the clip has
    // run, with speed and restarts included.
    clip.curves.push_back(test::curveOn("", "position.y", AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}})));
    return clip;
}

class AnimatorStateTest : public ::testing::Test {
protected:
    AnimationLibrary library;
    FakeResolver resolver;
    RecordingSink sink;
    AnimatorState animator;

    void SetUp() override {
        library.addClip(markClip("IdleClip", 1.0f));
        library.addClip(markClip("WalkClip", 2.0f));
        library.addClip(markClip("CheerClip", 3.0f, WrapMode::Once));
        // Walk is listed first while the default is Idle, so starting in Idle shows that the
        // default wins over list order. The transition order matters too: Idle's own "walk" stands
        // before the "any" entry for "cheer".
        addSet(R"({"name": "Customer", "default": "Idle",
            "states": [{"name": "Walk", "clip": "WalkClip", "speed": 2},
                       {"name": "Idle", "clip": "IdleClip"},
                       {"name": "Cheer", "clip": "CheerClip"}],
            "transitions": [{"from": "Idle", "trigger": "walk", "to": "Walk"},
                            {"from": "Walk", "trigger": "stop", "to": "Idle"},
                            {"from": "any", "trigger": "cheer", "to": "Cheer"},
                            {"from": "Cheer", "trigger": "done", "to": "Idle"}]})");
        animator.setAnimationSet("Customer", library, resolver);
    }
    void addSet(const char* text) {
        AnimationSet set;
        const Status status = parseAnimationSet(nlohmann::json::parse(text), set);
        // A failed ASSERT leaves just this helper, not the test that called it; the test goes on
        // without the set.
        ASSERT_TRUE(status.ok()) << status.error;
        library.addSet(std::move(set));
    }
    // Not a plain query: each call moves time on by 0.25 s and may take a transition. The sink
    // keeps old values, so if no clip writes, this returns the mark of the clip that wrote last.
    float playingMark() {
        animator.advance(0.25f, sink);
        return sink.at(PropertyKind::Position, 0, 0);
    }
};

TEST_F(AnimatorStateTest, StartsInTheDefaultState) {
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_EQ(animator.startedClip(), "IdleClip");
    EXPECT_FLOAT_EQ(playingMark(), 1.0f);
    // startedClip reports a start once: the advance above started nothing new, so the name is
    // gone.
    EXPECT_EQ(animator.startedClip(), "");
}

TEST_F(AnimatorStateTest, TriggersMoveAlongTransitionsAndAreConsumed) {
    animator.setTrigger("walk");
    // The transition is taken before the clip is evaluated, so the new state's mark shows in the
    // same advance.
    EXPECT_FLOAT_EQ(playingMark(), 2.0f);
    EXPECT_EQ(animator.currentState(), "Walk");
    EXPECT_FALSE(animator.isTriggerSet("walk"));
    // 0.25 s at speed 2 is 0.5 s of clip time.
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::Position, 0, 1), 0.5f) << "Walk runs its clip at speed 2";

    animator.setTrigger("stop");
    EXPECT_FLOAT_EQ(playingMark(), 1.0f);
    EXPECT_FLOAT_EQ(playingMark(), 1.0f) << "no trigger left, no move";
}

TEST_F(AnimatorStateTest, AnyStateTransitionsLeaveEveryState) {
    for (const char* start : {"Idle", "Walk"}) {
        // Setting the same set again goes back to Idle. The second round needs this, since the
        // first one ends in Cheer, where "walk" leads nowhere.
        animator.setAnimationSet("Customer", library, resolver);
        if (std::string(start) == "Walk") {
            animator.setTrigger("walk");
            animator.advance(0.1f, sink);
        }
        ASSERT_EQ(animator.currentState(), start);
        animator.setTrigger("cheer");
        EXPECT_FLOAT_EQ(playingMark(), 3.0f) << "from " << start;
        EXPECT_EQ(animator.currentState(), "Cheer");
    }
}

TEST_F(AnimatorStateTest, UnmatchedTriggerWaitsForAStateThatUsesIt) {
    animator.setTrigger("stop"); // only Walk leaves on "stop"
    EXPECT_FLOAT_EQ(playingMark(), 1.0f);
    EXPECT_TRUE(animator.isTriggerSet("stop"));

    animator.setTrigger("walk");
    animator.advance(0.1f, sink);
    EXPECT_EQ(animator.currentState(), "Walk");
    animator.advance(0.1f, sink);
    EXPECT_EQ(animator.currentState(), "Idle") << "the waiting trigger fires in the next advance";
}

TEST_F(AnimatorStateTest, OneTransitionPerAdvanceInTheSetsOrder) {
    animator.setTrigger("cheer");
    // "walk" is set last and still wins, so the order of the transitions decides and not the order
    // in which triggers were set. "cheer" stays set and is taken in the next advance.
    animator.setTrigger("walk");
    animator.advance(0.1f, sink);
    EXPECT_EQ(animator.currentState(), "Walk") << "Idle's own transition comes first in the set";
    animator.advance(0.1f, sink);
    EXPECT_EQ(animator.currentState(), "Cheer");
}

TEST_F(AnimatorStateTest, ReenteringAStateWhoseClipEndedRestartsIt) {
    animator.setTrigger("cheer");
    // One long advance both enters Cheer and runs its 1 s clip past the end, so the Once clip has
    // stopped while Cheer is still the current state.
    animator.advance(2.0f, sink);
    ASSERT_FALSE(animator.player().isPlaying("CheerClip"));
    animator.setTrigger("done");
    animator.advance(0.1f, sink);
    animator.setTrigger("cheer");
    animator.advance(0.25f, sink);
    EXPECT_EQ(animator.startedClip(), "CheerClip");
    EXPECT_TRUE(animator.player().isPlaying("CheerClip"));
    // Clip time 0.25 shows the clip began again from 0 rather than staying at its end.
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::Position, 0, 1), 0.25f);
}

TEST_F(AnimatorStateTest, ReplacingTheSetStartsInItsDefaultStateWithNoTriggers) {
    // Dog names no default, so its first state, Sit, is the start. A "walk" left over from the old
    // set would move it on to Run and show mark 2 instead of 3.
    addSet(
        R"({"name": "Dog", "states": [{"name": "Sit", "clip": "CheerClip"}, {"name": "Run", "clip": "WalkClip"}],
               "transitions": [{"from": "Sit", "trigger": "walk", "to": "Run"}]})");
    animator.setTrigger("walk");
    animator.setAnimationSet("Dog", library, resolver);
    EXPECT_EQ(animator.setName(), "Dog");
    EXPECT_EQ(animator.currentState(), "Sit");
    EXPECT_FALSE(animator.isTriggerSet("walk"));
    EXPECT_FLOAT_EQ(playingMark(), 3.0f);
}

TEST_F(AnimatorStateTest, MissingSetIsLoggedAndChangesNothing) {
    test::LogCapture log;
    animator.setTrigger("walk");
    // The set must be found before anything is given up: the old set and the waiting trigger both
    // survive the failed call.
    animator.setAnimationSet("Robot", library, resolver);
    EXPECT_EQ(animator.setName(), "Customer");
    EXPECT_TRUE(animator.isTriggerSet("walk"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("'Robot'"), std::string::npos);

    // An animator that was given no set still accepts triggers and advances, and its state name is
    // empty.
    AnimatorState empty;
    empty.setTrigger("walk");
    empty.advance(0.1f, sink);
    EXPECT_EQ(empty.currentState(), "");
}

TEST_F(AnimatorStateTest, StateWithAMissingClipPlaysNothing) {
    test::LogCapture log;
    addSet(
        R"({"name": "Broken", "states": [{"name": "Idle", "clip": "IdleClip"}, {"name": "Gone", "clip": "Nowhere"}],
               "transitions": [{"from": "Idle", "trigger": "go", "to": "Gone"}]})");
    animator.setAnimationSet("Broken", library, resolver);
    // The missing clip is reported when the set is assigned, before its state is entered.
    EXPECT_NE(log.lines().at(0).find("'Nowhere'"), std::string::npos);
    animator.setTrigger("go");
    animator.advance(0.1f, sink);
    EXPECT_EQ(animator.currentState(), "Gone");
    // The state is entered all the same, and the clip of the state it left must stop rather than
    // play on.
    EXPECT_FALSE(animator.player().isPlaying());
}

} // namespace
} // namespace sq
