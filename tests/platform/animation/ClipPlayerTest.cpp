/*
 * Plays small in-memory clips through a ClipPlayer and checks the poses it writes, the events it
 * fires and the play state it reports. A clip is first added with a resolver, then started by
 * name, then moved on by advance, which writes to a recording sink and leaves the events of that
 * one advance in firedEvents. The test ramp's value equals its time, so a position read back from
 * the sink is also the clip time the player sampled. Tests that loop over cases build a new player
 * for each run but share the fixture's sink, so they read it straight after advancing.
 */
#include "platform/animation/ClipPlayer.h"

#include "AnimationFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sq {
namespace {

using test::FakeResolver;
using test::RecordingSink;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A 2 s clip whose position.x equals its time, with events at 0, 1 and 2 s.
std::shared_ptr<const AnimationClip> rampClip(std::string name, WrapMode wrap, float length = 2.0f) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.wrap = wrap;
    clip.curves.push_back(test::curveOn("", "position.x", AnimationCurve({{0.0f, 0.0f}, {length, length}})));
    // The outer events lie exactly on the clip's two ends, so a player that treats either end as
    // exclusive loses one. They scale with the length: a 4 s clip has them at 0, 2 and 4 s.
    clip.events = {{0.0f, "AtStart"}, {length / 2.0f, "Halfway"}, {length, "AtEnd"}};
    return std::make_shared<const AnimationClip>(std::move(clip));
}

std::vector<std::string> operations(const ClipPlayer& player) {
    std::vector<std::string> names;
    for (const FiredClipEvent& event : player.firedEvents()) {
        // Copies each name into a string of its own, so the result stays valid after the next
        // advance changes the player's event list.
        names.emplace_back(event.operation);
    }
    return names;
}

class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayer player;
    FakeResolver resolver;
    RecordingSink sink;

    void add(std::shared_ptr<const AnimationClip> clip) { player.addClip(std::move(clip), resolver); }
    // Reads the last position written. It keeps its old value when an advance writes nothing,
    // which is why the tests for silence count writes instead.
    float x() const { return sink.at(PropertyKind::Position); }
};

TEST_F(ClipPlayerTest, WrapModesPastTheEnd) {
    // Expected values follow from folding the time into the 2 s clip. Loop at 7.25 s has done
    // three laps, 6 s, and stands at 1.25. PingPong repeats every 4 s, so 7 s is 3 s into its
    // cycle and on the way back, at 4 - 3 = 1. Once at exactly 2 s already counts as ended.
    struct Case {
        WrapMode wrap;
        float time;
        float expectedX;
        bool stillPlaying;
    } const cases[] = {
        {WrapMode::Once, 2.5f, 2.0f, false},    {WrapMode::Once, 2.0f, 2.0f, false},
        {WrapMode::Clamp, 3.5f, 2.0f, false},   {WrapMode::Loop, 2.5f, 0.5f, true},
        {WrapMode::Loop, 7.25f, 1.25f, true},   {WrapMode::PingPong, 2.5f, 1.5f, true},
        {WrapMode::PingPong, 4.5f, 0.5f, true}, {WrapMode::PingPong, 7.0f, 1.0f, true},
        {WrapMode::Once, 1.5f, 1.5f, true},
    };
    for (const Case& c : cases) {
        // In frames and in one go
        for (const float dt : {0.25f, c.time}) {
            ClipPlayer fresh;
            fresh.addClip(rampClip("Ramp", c.wrap), resolver);
            fresh.play("Ramp");
            // With dt equal to the case's time the body runs once, so a single long advance must
            // land where many short ones do. The small margin keeps rounding in the sum from
            // adding one more step.
            for (float done = 0.0f; done < c.time - 1e-4f; done += dt) {
                fresh.advance(dt, sink);
            }
            EXPECT_NEAR(x(), c.expectedX, 1e-4f)
                << "wrap " << static_cast<int>(c.wrap) << " at " << c.time << " in steps of " << dt;
            EXPECT_EQ(fresh.isPlaying("Ramp"), c.stillPlaying) << "wrap " << static_cast<int>(c.wrap);
        }
    }
}

TEST_F(ClipPlayerTest, EndedClipsLeaveOrHoldThePose) {
    add(rampClip("Once", WrapMode::Once));
    add(rampClip("Clamp", WrapMode::Clamp));
    for (const char* name : {"Once", "Clamp"}) {
        player.play(name);
        player.advance(5.0f, sink);
        // Cleared after the advance that ends the clip, because that one still writes the last
        // pose. Only the next advance is counted: a clamped clip goes on writing its single curve,
        // a finished Once clip writes nothing.
        sink.writes = 0;
        player.advance(0.1f, sink);
        EXPECT_EQ(sink.writes, std::string(name) == "Clamp" ? 1 : 0) << name;
        // Ending is not stopping: both clips keep their name as the current clip, while stop()
        // clears it.
        EXPECT_EQ(player.currentClip(), name);
    }
}

TEST_F(ClipPlayerTest, EventsFireOncePerPass) {
    // The lists can be read off the clock. Loop for 5.5 s passes 0, 1, 2, 3, 4 and 5 s, and the
    // seams at 2 and 4 s give two events each, eight in all. PingPong for 6.5 s turns at 2, 4 and
    // 6 s and fires one event at each turn, seven in all.
    struct Case {
        const char* what;
        WrapMode wrap;
        float total;
        std::vector<std::string> expected;
    } const cases[] = {
        {"once fires the start and the end", WrapMode::Once, 3.0f, {"AtStart", "Halfway", "AtEnd"}},
        {"clamp fires the end once", WrapMode::Clamp, 5.0f, {"AtStart", "Halfway", "AtEnd"}},
        {"loop fires every lap, end and start both at the seam",
         WrapMode::Loop,
         5.5f,
         {"AtStart", "Halfway", "AtEnd", "AtStart", "Halfway", "AtEnd", "AtStart", "Halfway"}},
        {"pingpong fires on the way back too, once at each turn",
         WrapMode::PingPong,
         6.5f,
         {"AtStart", "Halfway", "AtEnd", "Halfway", "AtStart", "Halfway", "AtEnd"}},
    };
    for (const Case& c : cases) {
        // Frame by frame, landing exactly on the event times or not, and all in one advance
        for (const float dt : {0.25f, 1.0f / 60.0f, c.total}) {
            ClipPlayer fresh;
            fresh.addClip(rampClip("Ramp", c.wrap), resolver);
            fresh.play("Ramp");
            std::vector<std::string> fired;
            for (float done = 0.0f; done < c.total - 1e-4f; done += dt) {
                fresh.advance(dt, sink);
                // Events must be gathered after every advance, since the next one replaces them.
                // The names are moved out of the temporary list that operations returns, not out
                // of the player.
                for (std::string& name : operations(fresh)) {
                    fired.push_back(std::move(name));
                }
            }
            EXPECT_THAT(fired, ElementsAreArray(c.expected)) << c.what << ", steps of " << dt;
        }
    }
}

TEST_F(ClipPlayerTest, LoopKeepsTimeAfterAnHourOfFrames) {
    add(rampClip("Ramp", WrapMode::Loop, 0.5f));
    player.play("Ramp");
    int halfways = 0;
    // 216000 frames make 3600 s, or 7200 laps of 0.5 s. Losing just one frame's time at each wrap
    // would make a lap 31 frames long and leave about 6968. The tolerance of 2 only allows for
    // 1/60 not being exact in floating point.
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        player.advance(1.0f / 60.0f, sink);
        for (const FiredClipEvent& event : player.firedEvents()) {
            halfways += event.operation == "Halfway" ? 1 : 0;
        }
    }
    EXPECT_NEAR(halfways, 7200, 2) << "one lap every 0.5 s for 3600 s";
}

TEST_F(ClipPlayerTest, StartEventsFireOnTheFirstAdvanceEvenWithNoTime) {
    add(rampClip("Ramp", WrapMode::Once));
    player.play("Ramp");
    player.advance(0.0f, sink);
    EXPECT_THAT(operations(player), ElementsAre("AtStart"));
    // Time still stands at 0, but the start event has been fired and must not come again. The 0.5
    // s step after it passes nothing, as the next event is at 1 s.
    player.advance(0.0f, sink);
    EXPECT_TRUE(player.firedEvents().empty());
    player.advance(0.5f, sink);
    EXPECT_TRUE(player.firedEvents().empty());
}

TEST_F(ClipPlayerTest, ZeroLengthClipFiresItsEventsAndEnds) {
    // Built by hand, since rampClip with a length of 0 would put both of its curve keys at the
    // same time. With no curve there is no pose to write, yet the event must fire in the same
    // advance that ends the clip.
    AnimationClip clip;
    clip.name = "Blink";
    clip.events = {{0.0f, "Flash"}};
    add(std::make_shared<const AnimationClip>(clip));
    player.play("Blink");
    player.advance(1.0f / 60.0f, sink);
    EXPECT_THAT(operations(player), ElementsAre("Flash"));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, FiredEventsNameTheClipAndTime) {
    add(rampClip("Ramp", WrapMode::Once));
    player.play("Ramp");
    player.advance(1.2f, sink);
    // The step from 0 to 1.2 s passes the events at 0 and 1 s but not the one at 2 s. The size is
    // asserted because the lines below index the list.
    ASSERT_EQ(player.firedEvents().size(), 2u);
    EXPECT_EQ(player.firedEvents()[1].clip, "Ramp");
    EXPECT_EQ(player.firedEvents()[1].operation, "Halfway");
    // The time reported is the event's own place in the clip, 1 s, not the 1.2 s that the advance
    // reached.
    EXPECT_FLOAT_EQ(player.firedEvents()[1].time, 1.0f);
}

TEST_F(ClipPlayerTest, PlayingThePlayingClipLetsItGoOn) {
    add(rampClip("Ramp", WrapMode::Once));
    EXPECT_EQ(player.play("Ramp"), PlayResult::Started);
    player.advance(0.5f, sink);
    EXPECT_EQ(player.play("Ramp"), PlayResult::AlreadyPlaying);
    player.advance(0.5f, sink);
    // Two steps of 0.5 s add up to 1. Had the second play rewound the clip, x would be 0.5 and the
    // start event would have fired again.
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_THAT(operations(player), ElementsAre("Halfway")) << "no second start event";
}

TEST_F(ClipPlayerTest, PlayingAnotherClipStopsTheFirst) {
    // A looping clip never ends by itself, so when it is no longer playing below, the other play
    // call must have stopped it.
    add(rampClip("Ramp", WrapMode::Loop));
    add(rampClip("Long", WrapMode::Once, 10.0f));
    player.play("Ramp");
    player.advance(0.5f, sink);
    EXPECT_EQ(player.play("Long"), PlayResult::Started);
    EXPECT_FALSE(player.isPlaying("Ramp"));
    EXPECT_TRUE(player.isPlaying("Long"));
    EXPECT_EQ(player.currentClip(), "Long");
    player.advance(0.25f, sink);
    EXPECT_FLOAT_EQ(x(), 0.25f) << "the new clip starts at 0";

    // Going back to the first starts it over too
    EXPECT_EQ(player.play("Ramp"), PlayResult::Started);
    player.advance(0.1f, sink);
    // A clip resumed from where it was left would read 0.6 here.
    EXPECT_FLOAT_EQ(x(), 0.1f);
}

TEST_F(ClipPlayerTest, PlayingAnEndedClipStartsItAgain) {
    for (const WrapMode wrap : {WrapMode::Once, WrapMode::Clamp}) {
        ClipPlayer fresh;
        fresh.addClip(rampClip("Ramp", wrap), resolver);
        fresh.play("Ramp");
        // 3 s is past the 2 s end in both modes, so the clip has ended and play must answer
        // Started, not AlreadyPlaying.
        fresh.advance(3.0f, sink);
        ASSERT_FALSE(fresh.isPlaying("Ramp"));
        EXPECT_EQ(fresh.play("Ramp"), PlayResult::Started);
        fresh.advance(0.5f, sink);
        EXPECT_FLOAT_EQ(x(), 0.5f);
        EXPECT_THAT(operations(fresh), ElementsAre("AtStart"));
    }
}

TEST_F(ClipPlayerTest, MissingClipIsLoggedOnceAndChangesNothing) {
    // The capture has to exist before the failing play calls, or their log lines would be missed.
    test::LogCapture log;
    add(rampClip("Ramp", WrapMode::Loop));
    player.play("Ramp");
    player.advance(0.5f, sink);
    EXPECT_EQ(player.play("Jump"), PlayResult::Missing);
    EXPECT_EQ(player.play("Jump"), PlayResult::Missing);
    EXPECT_TRUE(player.isPlaying("Ramp"));
    player.advance(0.5f, sink);
    // The running clip moved from 0.5 to 1, so neither failed play call stopped it, rewound it or
    // held it up.
    EXPECT_FLOAT_EQ(x(), 1.0f);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Jump'"), std::string::npos) << lines[0];
}

TEST_F(ClipPlayerTest, StopLeavesThePoseAndClearsTheCurrentClip) {
    add(rampClip("Ramp", WrapMode::Loop));
    player.play("Ramp");
    player.advance(0.5f, sink);
    player.stop();
    // Reset just before the advance, so that a count of 0 means the stopped player wrote nothing.
    // The clip loops, so the silence comes from stop() and not from reaching an end.
    sink.writes = 0;
    player.advance(0.5f, sink);
    EXPECT_EQ(sink.writes, 0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.currentClip(), "");
}

TEST_F(ClipPlayerTest, ReplacingThePlayingClipStopsIt) {
    add(rampClip("Ramp", WrapMode::Loop));
    player.play("Ramp");
    // Adding a clip under a name already in use replaces the old one. If that one is playing it
    // stops, and nothing plays until play is called again.
    add(rampClip("Ramp", WrapMode::Once, 4.0f));
    EXPECT_FALSE(player.isPlaying());
    player.play("Ramp");
    player.advance(3.0f, sink);
    // The replaced 2 s loop would stand at 1 after 3 s, so a value of 3 can only come from the new
    // 4 s curve.
    EXPECT_FLOAT_EQ(x(), 3.0f) << "the new clip's curve plays";
}

} // namespace
} // namespace sq
