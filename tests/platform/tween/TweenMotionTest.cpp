// What each kind of tween does to its object over time, when it starts and completes, and what
// happens when its object goes away.
#include "TweenTestSupport.h"
#include "platform/core/Euler.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"

#include <cmath>
#include <string>
#include <vector>

namespace sq::test {
namespace {

using TweenMotionTest = TweenFixture;

// Compares axis by axis, with the tolerance itself still accepted. A NaN on any axis makes the
// result false, because comparisons with NaN fail.
bool near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(tolerance)));
}

// Frames last 1/60 s here, so the 0.2 s delay is 12 frames and the 0.5 s move is 30. The tween
// starts in frame 12 without moving, takes its first step in frame 13 and completes in frame 42.
TEST_F(TweenMotionTest, ADelayedTweenStartsWhenItsDelayHasPassedAndCompletesTimeSecondsLater) {
    SceneObject box = make("Box");
    Recorder& recorder = recorderOn(box);
    tweens.moveX(box, 2.0f, 0.5f).delay(0.2f).ease(Ease::Linear).onComplete(box, "AddClick");
    runFrames(12); // 0.2 s: it starts now, at its start value
    EXPECT_FLOAT_EQ(box.position().x, 0.0f);
    EXPECT_TRUE(tweens.isRunning(box, TweenChannel::MoveX));
    runFrames(1);
    // One of 30 linear steps towards 2 has run.
    EXPECT_NEAR(box.position().x, 2.0f / 30.0f, 1e-5f);
    runFrames(28); // frame 41: 29 of the 30 frames have run
    EXPECT_TRUE(recorder.clicks.empty());
    EXPECT_LT(box.position().x, 2.0f);
    runFrames(1);
    ASSERT_EQ(recorder.clicks.size(), 1u);
    EXPECT_EQ(recorder.clicks[0].frame, 42);
    // An exact comparison: the end value must already be in place when the completion is called.
    EXPECT_EQ(recorder.clicks[0].position.x, 2.0f);
    // A further half second shows that the completion does not repeat.
    runFrames(30);
    EXPECT_EQ(recorder.clicks.size(), 1u);
}

TEST_F(TweenMotionTest, ATweenRequestedByACompletionStartsInThatFrame) {
    SceneObject popup = make("Popup");
    Recorder& recorder = recorderOn(popup);
    recorder.onClick = [&] { tweens.scaleTo(popup, Vec3(0.0f), 0.5f).ease(Ease::InCirc); };
    tweens.moveX(popup, 4.0f, 0.5f).onComplete(popup, "AddClick");
    // One frame to start the move and 30 to run it, so the completion, and the request inside it,
    // fall in frame 31.
    runFrames(31);
    ASSERT_EQ(recorder.clicks.size(), 1u);
    EXPECT_TRUE(tweens.isRunning(popup, TweenChannel::ScaleTo));
    // The scale started in frame 31, so its 30 frames end in frame 61. This stops at frame 60, one
    // short, where some size must be left; had the start slipped by a frame, the zero check after
    // the next frame would fail.
    runFrames(29);
    EXPECT_GT(popup.localScale().x, 0.0f);
    runFrames(1);
    EXPECT_EQ(popup.localScale(), Vec3(0.0f));
}

// One row per kind of tween. The read function takes the recorded call and not the object, so the
// value checked is the one that stood when the completion ran, not one written later.
struct KindCase {
    const char* kind;
    std::function<void(Tweens&, SceneObject)> request;
    std::function<Vec3(const Recorder::Call&)> read;
    Vec3 end;
};

TEST_F(TweenMotionTest, TheCompletionIsCalledOnceAtTheEndWithTheExactEndValue) {
    // Uneven targets and an overshooting curve, so only an exact final write passes.
    const KindCase cases[] = {
        {"moveX",
         [](Tweens& t, SceneObject o) {
             // Only x is tweened, so the expected y and z are those the object is created with
             // below.
             t.moveX(o, -3.1f, 0.4f).ease(Ease::OutBack).onComplete(o, "AddClick");
         },
         [](const Recorder::Call& c) { return c.position; }, Vec3(-3.1f, 0.7f, 0.3f)},
        {"moveLocal",
         [](Tweens& t, SceneObject o) {
             t.moveLocal(o, Vec3(-0.4f, 0.55f, 0.0f), 0.4f).ease(Ease::InOutQuad).onComplete(o, "AddClick");
         },
         [](const Recorder::Call& c) { return c.localPosition; }, Vec3(-0.4f, 0.55f, 0.0f)},
        {"scaleTo",
         [](Tweens& t, SceneObject o) {
             t.scaleTo(o, Vec3(0.0f), 0.15f).ease(Ease::InCirc).onComplete(o, "AddClick");
         },
         [](const Recorder::Call& c) { return c.localScale; }, Vec3(0.0f)},
        {"scaleFrom",
         [](Tweens& t, SceneObject o) {
             // A from tween ends at the value the object had when asked, here the untouched scale
             // of 1.
             t.scaleFrom(o, Vec3(0.0f), 0.3f).ease(Ease::OutCirc).onComplete(o, "AddClick");
         },
         [](const Recorder::Call& c) { return c.localScale; }, Vec3(1.0f)},
        {"rotateTo",
         [](Tweens& t, SceneObject o) {
             // The shorter way from 0 to 200 is 160 degrees backwards, yet the end must read as
             // 200 and not -160.
             t.rotateTo(o, Vec3(0.0f, 200.0f, 0.0f), 0.6f).ease(Ease::InOutSine).onComplete(o, "AddClick");
         },
         [](const Recorder::Call& c) { return c.eulerAngles; }, Vec3(0.0f, 200.0f, 0.0f)},
    };
    for (const KindCase& kind : cases) {
        SCOPED_TRACE(kind.kind);
        const SceneObject object = make(kind.kind, Vec3(0.2f, 0.7f, 0.3f));
        Recorder& recorder = recorderOn(object);
        kind.request(tweens, object);
        // Enough for the longest row: 0.6 s is 36 frames, plus the one in which it starts.
        runFrames(60);
        ASSERT_EQ(recorder.clicks.size(), 1u);
        EXPECT_TRUE(near(kind.read(recorder.clicks[0]), kind.end, 1e-6f));
    }
}

// The parent gives the table a world position of (5, 3, 3). Reaching world x -3 therefore takes a
// local x of -8, and a tween that wrote -3 as the local value would end at world x 2.
TEST_F(TweenMotionTest, MoveXMovesWorldXAndLeavesYAndZAlone) {
    SceneObject parent = make("Shelf", Vec3(5.0f, 1.0f, 0.0f));
    SceneObject table = engine.scene().createObject("Table(Clone)", parent);
    table.setLocalPosition(Vec3(0.0f, 2.0f, 3.0f));
    tweens.moveX(table, -3.0f, 0.5f).ease(Ease::InQuad);
    for (int i = 0; i < 40; ++i) {
        runFrames(1);
        EXPECT_FLOAT_EQ(table.position().y, 3.0f);
        EXPECT_FLOAT_EQ(table.position().z, 3.0f);
    }
    EXPECT_FLOAT_EQ(table.position().x, -3.0f);
}

// From 350 to 10 the shorter way is 20 degrees forwards through 0; going by the plain numbers
// would turn 340 degrees backwards.
TEST_F(TweenMotionTest, RotateToTurnsEachAngleTheShorterWayRound) {
    SceneObject figure = make("Figure");
    figure.setEulerAngles(Vec3(0.0f, 350.0f, 0.0f));
    tweens.rotateTo(figure, Vec3(0.0f, 10.0f, 0.0f), 0.5f).ease(Ease::Linear);
    bool passedZero = false;
    for (int i = 0; i < 31; ++i) {
        runFrames(1);
        const float y = figure.eulerAngles().y;
        // The signed turn since 350 removes the jump from 360 to 0: at y = 5 it is 15. It must
        // stay between 0 and 20, so a turn the wrong way fails in its first frames.
        const float turned = deltaDegrees(350.0f, y);
        EXPECT_GE(turned, -1e-3f) << "at " << y;
        EXPECT_LE(turned, 20.0f + 1e-3f) << "at " << y;
        // The figure starts at 350, so a reading below 5 is possible only after crossing 0.
        passedZero = passedZero || (y < 5.0f);
    }
    EXPECT_TRUE(passedZero);
    EXPECT_NEAR(figure.eulerAngles().y, 10.0f, 1e-3f);

    // Targets given below 0 or above 360 mean the same turn: -40 is 40 back from 0.
    tweens.rotateTo(figure, Vec3(0.0f, -40.0f, 0.0f), 0.5f).ease(Ease::Linear);
    // One starting frame and 15 of 30 steps make half the turn: from 10 towards -40 that is 25
    // degrees back, to -15, which is 345.
    runFrames(16);
    EXPECT_NEAR(deltaDegrees(figure.eulerAngles().y, 345.0f), 0.0f, 0.5f);
    runFrames(15);
    // The angle reads back between 0 and 360, so -40 appears as 320.
    EXPECT_NEAR(figure.eulerAngles().y, 320.0f, 1e-3f);
}

TEST_F(TweenMotionTest, RotateByTurnsAboutTheObjectsOwnAxes) {
    // A pipe piece already turned a quarter about world y: its own z axis points along world x.
    SceneObject pipe = make("Pipe");
    pipe.setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    const Vec3 forward = pipe.forward();
    const Vec3 up = pipe.up();
    tweens.rotateBy(pipe, Vec3(0.0f, 0.0f, -90.0f), 0.4f).ease(Ease::InOutCubic);
    // This looks partway through the turn. A turn about world z would already have swung the
    // pipe's forward axis away.
    runFrames(12);
    EXPECT_TRUE(near(pipe.forward(), forward)) << "turning about its own z keeps its z axis";
    // 0.4 s is 24 frames, and with the starting frame the turn completes in frame 25.
    runFrames(13);
    EXPECT_TRUE(near(pipe.forward(), forward));
    EXPECT_TRUE(near(pipe.right(), -up)) << "right ends where -up was";

    // A second tap after the first turn has completed turns a further quarter.
    tweens.rotateBy(pipe, Vec3(0.0f, 0.0f, -90.0f), 0.4f).ease(Ease::InOutCubic);
    runFrames(25);
    // Two quarter turns make a half, so up is reversed. The second turn must add to where the
    // first ended, not to the original pose.
    EXPECT_TRUE(near(pipe.up(), -up));
}

// Each row places an object, requests its shake and measures how far it has strayed from the
// placed value, so one loop can check position, rotation and scale.
struct ShakeCase {
    const char* kind;
    std::function<void(Tweens&, SceneObject)> request;
    std::function<void(SceneObject)> place;
    std::function<Vec3(SceneObject)> offset; // from the start value, per axis
    Vec3 amount;
};

// The turn of a rotation shake about the object's own axes, as signed angles.
Vec3 turnFrom(Vec3 startDegrees, SceneObject o) {
    // Multiplying by the inverse of the start rotation leaves only the turn added since, in the
    // object's own axes.
    const Vec3 turn = eulerFromQuat(glm::inverse(quatFromEuler(startDegrees)) * o.localRotation());
    // An Euler angle of 359 becomes -1, so the size of a small backward turn can be compared with
    // the limit.
    return {deltaDegrees(0.0f, turn.x), deltaDegrees(0.0f, turn.y), deltaDegrees(0.0f, turn.z)};
}

TEST_F(TweenMotionTest, AShakeStaysWithinItsAmountAndPutsTheStartValueBack) {
    // A fixed seed makes the run repeatable, including the check that the shake grew large enough.
    Random::global().seed(7);
    const Vec3 start(1.0f, 2.0f, 3.0f);
    const ShakeCase cases[] = {
        {"position", [](Tweens& t, SceneObject o) { t.shakePosition(o, Vec3(0.02f, 0.02f, 0.0f), 0.5f); },
         [&](SceneObject o) { o.setLocalPosition(start); },
         [&](SceneObject o) { return o.localPosition() - start; }, Vec3(0.02f, 0.02f, 0.0f)},
        {"rotation", [](Tweens& t, SceneObject o) { t.shakeRotation(o, Vec3(1.0f, 1.0f, 10.0f), 0.5f); },
         [&](SceneObject o) { o.setLocalEulerAngles(start * 10.0f); },
         [&](SceneObject o) { return turnFrom(start * 10.0f, o); }, Vec3(1.0f, 1.0f, 10.0f)},
        {"scale", [](Tweens& t, SceneObject o) { t.shakeScale(o, Vec3(0.2f, 0.2f, 1.0f), 0.5f); },
         [&](SceneObject o) { o.setLocalScale(start); },
         [&](SceneObject o) { return o.localScale() - start; }, Vec3(0.2f, 0.2f, 1.0f)},
    };
    for (const ShakeCase& shake : cases) {
        SCOPED_TRACE(shake.kind);
        const SceneObject object = make(shake.kind);
        shake.place(object);
        shake.request(tweens, object);
        Vec3 largest(0.0f);
        for (int i = 1; i <= 30; ++i) {
            runFrames(1); // started in frame 1: i - 1 of its 30 frames have run
            const Vec3 offset = shake.offset(object);
            // The limit shrinks evenly with the frames run: all of the amount at i = 1, half at i
            // = 16 and a thirtieth at i = 30. The small addition allows for rounding.
            const Vec3 limit = shake.amount * (1.0f - static_cast<float>(i - 1) / 30.0f) + Vec3(1e-4f);
            EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(offset), limit))) << "frame " << i;
            largest = glm::max(largest, glm::abs(offset));
        }
        // Without this lower bound a shake that never moved the object would pass.
        EXPECT_GT(largest.x, shake.amount.x * 0.3f) << "it did shake";
        // Frame 31 completes the shake, which must then put the start value back.
        runFrames(1);
        EXPECT_TRUE(near(shake.offset(object), Vec3(0.0f), 1e-4f));
        EXPECT_EQ(tweens.runningCount(), 0u);
    }
}

TEST_F(TweenMotionTest, AShakeRequestedEveryFrameTremblesWithoutRestarting) {
    // A pipe asks for the same 0.5 s shake every frame: each shake runs its full 30 frames, fading
    // out evenly, and the next starts from the untouched resting place.
    Random::global().seed(11);
    SceneObject pipe = make("Pipe", Vec3(0.5f, 1.0f, -2.0f));
    const Vec3 rest = pipe.position();
    const Vec3 amount(0.02f, 0.02f, 0.0f);
    requestEachFrame([&](long) { tweens.shakePosition(pipe, amount, 0.5f); });
    // After 20 of 30 frames a third of the amount is left, about 0.0067.
    const float lateLimit = 0.02f * (1.0f - 20.0f / 30.0f);
    for (int i = 1; i <= 120; ++i) {
        runFrames(1);
        const Vec3 offset = pipe.position() - rest;
        // Frames 1, 31, 61 and 91 give 0: the old shake ends and the next one starts in the same
        // frame.
        const int intoShake = (i - 1) % 30; // the first shake starts in frame 1
        EXPECT_LE(std::fabs(offset.x), amount.x + 1e-6f);
        EXPECT_LE(std::fabs(offset.y), amount.y + 1e-6f);
        EXPECT_EQ(offset.z, 0.0f);
        if (intoShake == 0) {
            EXPECT_TRUE(near(offset, Vec3(0.0f), 1e-6f)) << "frame " << i << ": a new shake starts at rest";
        } else if (intoShake >= 20) {
            EXPECT_LE(std::fabs(offset.x), lateLimit + 1e-6f)
                << "frame " << i << ": restarted instead of fading";
        }
    }
    EXPECT_TRUE(tweens.isRunning(pipe, TweenChannel::ShakePosition));
    // After 120 requests one shake is running; the equal ones made meanwhile were dropped and did
    // not pile up.
    EXPECT_EQ(tweens.runningCount(), 1u);
}

TEST_F(TweenMotionTest, AShakeThatTakesOverKeepsTheRestingPlaceOfTheOneItStops) {
    // The machine trembles gently, then harder: the harder shake must not start from wherever
    // the gentle one had pushed it, or every change of shake would creep the machine away.
    Random::global().seed(3);
    SceneObject machine = make("Machine", Vec3(0.0f, 1.0f, 0.0f));
    // This amount is 25 times that of the next shake, so an offset carried over would stand out
    // against the 0.02 tolerance below.
    tweens.shakePosition(machine, Vec3(0.5f, 0.5f, 0.5f), 1.0f);
    runFrames(10);
    // The first shake must have moved the machine, or the checks that follow would prove nothing.
    ASSERT_NE(machine.position(), Vec3(0.0f, 1.0f, 0.0f));
    tweens.shakePosition(machine, Vec3(0.02f, 0.02f, 0.02f), 0.5f);
    runFrames(1);
    // In its starting frame the second shake has no offset yet, so the exact resting place must
    // show.
    EXPECT_EQ(machine.position(), Vec3(0.0f, 1.0f, 0.0f));
    runFrames(15);
    EXPECT_TRUE(near(machine.position(), Vec3(0.0f, 1.0f, 0.0f), 0.02f));
    runFrames(15);
    EXPECT_EQ(machine.position(), Vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(TweenMotionTest, ATweenOnARemovedObjectIsDroppedQuietly) {
    SceneObject table = make("Table(Clone)");
    SceneObject controller = make("Controller");
    Recorder& onController = recorderOn(controller);
    tweens.moveX(table, -3.0f, 0.5f).onComplete(controller, "AddClick");
    // When the table is destroyed in frame 5, this tween is still waiting out its 30 frames of
    // delay while the move is already running, so both states are covered.
    tweens.scaleTo(table, Vec3(0.0f), 1.0f).delay(0.5f);
    runFrames(5);
    engine.scene().destroy(table);
    runFrames(60);
    EXPECT_FALSE(table.valid());
    // The controller still exists; its completion stays uncalled because the tween was dropped,
    // not finished.
    EXPECT_TRUE(onController.clicks.empty());
    EXPECT_EQ(tweens.runningCount(), 0u);
    EXPECT_EQ(tweens.waitingCount(), 0u);

    // Requests on the removed object, and a completion whose target went away, do nothing.
    tweens.moveXFrom(table, 4.0f, 1.0f).delay(1.0f).ease(Ease::InQuad).onComplete(table, "AddClick");
    SceneObject shower = make("Shower(Clone)");
    SceneObject gone = make("Gone");
    tweens.moveX(shower, 4.0f, 0.2f).onComplete(gone, "AddClick");
    // Here the moved object survives and only the completion's target goes, so the move must still
    // reach its end.
    engine.scene().destroy(gone);
    runFrames(30);
    EXPECT_FLOAT_EQ(shower.position().x, 4.0f);
    EXPECT_EQ(tweens.waitingCount(), 0u);
}

TEST_F(TweenMotionTest, BadTimesAreLoggedAndTakenAsZeroAndBadValuesDropTheRequest) {
    Trace& trace = Trace::global();
    trace.setBuffering(true);
    trace.drain();
    SceneObject box = make("Box");
    Recorder& recorder = recorderOn(box);
    // With both times taken as zero, the move starts, ends and calls its completion within a
    // single frame.
    tweens.moveX(box, 2.0f, -1.0f).delay(std::nanf("")).onComplete(box, "AddClick");
    tweens.scaleTo(box, Vec3(std::nanf(""), 1.0f, 1.0f), 0.2f);
    runFrames(1);
    EXPECT_FLOAT_EQ(box.position().x, 2.0f);
    EXPECT_EQ(recorder.clicks.size(), 1u);
    EXPECT_EQ(box.localScale(), Vec3(1.0f));
    int lines = 0;
    for (const nlohmann::json& event : trace.drain()) {
        // Quotes inside a JSON string are escaped by dump, so this finds events whose text holds
        // the name Box in quotes.
        if (event.value("kind", "") == "log" && event.dump().find("\\\"Box\\\"") != std::string::npos) {
            ++lines;
        }
    }
    trace.setBuffering(false);
    // One line each for the negative time, the NaN delay and the NaN scale.
    EXPECT_EQ(lines, 3);
}

TEST_F(TweenMotionTest, FromRequestsWithBadValuesAreLoggedAndDropped) {
    Trace& trace = Trace::global();
    trace.setBuffering(true);
    trace.drain();
    SceneObject box = make("Box", Vec3(1.0f, 2.0f, 3.0f));
    // Scale and rotation differ from their defaults, so a request that reset them would be
    // noticed.
    box.setLocalScale(Vec3(2.0f));
    box.setEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
    // The angles are read back, not assumed to be exactly 30, because they are compared for exact
    // equality later.
    const Vec3 angles = box.eulerAngles();
    Recorder& recorder = recorderOn(box);
    const float nan = std::nanf("");
    // A from request places its object inside the call, so a NaN must be caught before anything is
    // written, not when the tween would start.
    tweens.moveXFrom(box, nan, 0.2f).onComplete(box, "AddClick");
    tweens.moveLocalFrom(box, Vec3(0.0f, nan, 0.0f), 0.2f).onComplete(box, "AddClick");
    tweens.rotateFrom(box, Vec3(0.0f, 0.0f, nan), 0.2f).onComplete(box, "AddClick");
    tweens.scaleFrom(box, Vec3(nan, 1.0f, 1.0f), 0.2f).onComplete(box, "AddClick");
    // Checked before any frame runs: the requests are dropped at once and do not wait for their
    // start.
    EXPECT_EQ(tweens.waitingCount(), 0u);
    runFrames(30);
    EXPECT_EQ(tweens.runningCount(), 0u);
    EXPECT_TRUE(recorder.clicks.empty());
    EXPECT_EQ(box.position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.localScale(), Vec3(2.0f));
    EXPECT_EQ(box.eulerAngles(), angles);
    std::vector<std::string> lines;
    for (const nlohmann::json& event : trace.drain()) {
        if (event.value("kind", "") == "log" && event.dump().find("\\\"Box\\\"") != std::string::npos) {
            lines.push_back(event.dump());
        }
    }
    trace.setBuffering(false);
    // One line per request, in the order made. The assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("moveXFrom"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("moveLocalFrom"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("rotateFrom"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("scaleFrom"), std::string::npos) << lines[3];
}

} // namespace
} // namespace sq::test
