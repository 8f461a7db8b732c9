// The rule the game leans on: a request meeting a running tween of its kind and mode on the same
// object is dropped when equal in every value, and takes over (when it starts) otherwise.
#include "TweenTestSupport.h"

namespace sq::test {
namespace {

class TweenRuleTest : public TweenFixture {
protected:
    // The tween already running: x 0 -> 3 over 1 s (60 frames), completion AddClick.
    void first(SceneObject object) {
        tweens.moveX(object, 3.0f, 1.0f).ease(Ease::InOutQuad).onComplete(object, "AddClick");
    }

    SceneObject box = make("Box");
    Recorder& recorder = recorderOn(box);
};

struct SecondRequest {
    const char* differsIn;
    std::function<void(Tweens&, SceneObject)> make;
    bool takesOver;
    float endX;
};

TEST_F(TweenRuleTest, ASecondRequestIsDroppedOnlyWhenEqualInEveryValue) {
    const SecondRequest cases[] = {
        {"nothing",
         [](Tweens& t, SceneObject o) {
             t.moveX(o, 3.0f, 1.0f).ease(Ease::InOutQuad).onComplete(o, "AddClick");
         },
         false, 3.0f},
        {"target",
         [](Tweens& t, SceneObject o) {
             t.moveX(o, 2.0f, 1.0f).ease(Ease::InOutQuad).onComplete(o, "AddClick");
         },
         true, 2.0f},
        {"time",
         [](Tweens& t, SceneObject o) {
             t.moveX(o, 3.0f, 0.8f).ease(Ease::InOutQuad).onComplete(o, "AddClick");
         },
         true, 3.0f},
        {"delay",
         [](Tweens& t, SceneObject o) {
             t.moveX(o, 3.0f, 1.0f).delay(0.1f).ease(Ease::InOutQuad).onComplete(o, "AddClick");
         },
         true, 3.0f},
        {"easing",
         [](Tweens& t, SceneObject o) {
             t.moveX(o, 3.0f, 1.0f).ease(Ease::OutQuad).onComplete(o, "AddClick");
         },
         true, 3.0f},
        {"completion operation",
         [](Tweens& t, SceneObject o) {
             t.moveX(o, 3.0f, 1.0f).ease(Ease::InOutQuad).onComplete(o, "Other");
         },
         true, 3.0f},
        {"completion object",
         [](Tweens& t, SceneObject o) {
             t.moveX(o, 3.0f, 1.0f)
                 .ease(Ease::InOutQuad)
                 .onComplete(o.scene()->findByName("Box"), "AddClick");
         },
         true, 3.0f},
        {"no completion", [](Tweens& t, SceneObject o) { t.moveX(o, 3.0f, 1.0f).ease(Ease::InOutQuad); },
         true, 3.0f},
    };
    for (const SecondRequest& second : cases) {
        SCOPED_TRACE(std::string("second request differs in ") + second.differsIn);
        const SceneObject object = make("Mover");
        Recorder& calls = recorderOn(object);
        const long requestedAt = frame();
        first(object);
        runFrames(20); // the first started in the next frame and has run a third of its time
        second.make(tweens, object);
        runFrames(200);
        EXPECT_FLOAT_EQ(object.position().x, second.endX);
        const long firstEnds = requestedAt + 61;
        if (second.takesOver) {
            for (const Recorder::Call& call : calls.clicks) {
                EXPECT_NE(call.frame, firstEnds) << "the stopped tween completed";
            }
            EXPECT_LE(calls.clicks.size() + calls.others.size(), 1u);
        } else {
            ASSERT_EQ(calls.clicks.size(), 1u);
            EXPECT_EQ(calls.clicks[0].frame, firstEnds);
        }
        engine.scene().destroy(object);
    }
}

TEST_F(TweenRuleTest, ADelayedDifferentRequestTakesOverWhenItStartsNotBefore) {
    first(box);
    runFrames(10);
    tweens.moveX(box, -3.0f, 0.5f).delay(0.5f).ease(Ease::Linear); // starts at frame 10 + 30
    runFrames(29);
    const float xWhileWaiting = box.position().x;
    EXPECT_GT(xWhileWaiting, 1.0f) << "still heading for 3";
    runFrames(1); // frame 40: the running tween advances once more, then the new one starts there
    const float xAtTakeOver = box.position().x;
    EXPECT_GT(xAtTakeOver, xWhileWaiting);
    runFrames(1);
    EXPECT_LT(box.position().x, xAtTakeOver) << "and now heads for -3";
    runFrames(29);
    EXPECT_FLOAT_EQ(box.position().x, -3.0f);
    runFrames(60);
    EXPECT_TRUE(recorder.clicks.empty()) << "a stopped tween never calls its completion";
}

TEST_F(TweenRuleTest, OtherKindsAndModesRunSideBySide) {
    first(box);
    tweens.moveLocal(box, Vec3(3.0f, 1.0f, 0.0f), 1.0f).ease(Ease::Linear);
    tweens.rotateTo(box, Vec3(0.0f, 90.0f, 0.0f), 1.0f);
    tweens.rotateBy(box, Vec3(0.0f, 0.0f, 30.0f), 1.0f);
    tweens.scaleTo(box, Vec3(2.0f), 1.0f);
    tweens.shakeRotation(box, Vec3(5.0f), 1.0f);
    runFrames(2);
    EXPECT_EQ(tweens.runningCount(), 6u);
    runFrames(59);
    EXPECT_EQ(tweens.runningCount(), 0u);
    ASSERT_EQ(recorder.clicks.size(), 1u);
    // moveX wrote world x after moveLocal wrote the local position: both kept their axis.
    EXPECT_FLOAT_EQ(box.position().x, 3.0f);
    EXPECT_FLOAT_EQ(box.position().y, 1.0f);
    EXPECT_FLOAT_EQ(box.localScale().x, 2.0f);
}

TEST_F(TweenRuleTest, AFromRequestPlacesAtOnceAndRunsAsAToRequestBackToTheStart) {
    box.setPosition(Vec3(1.0f, 2.0f, 3.0f));
    tweens.moveXFrom(box, -2.5f, 0.5f).delay(0.3f).ease(Ease::OutQuint);
    EXPECT_EQ(box.position(), Vec3(-2.5f, 2.0f, 3.0f)) << "placed inside the request call";
    runFrames(17);
    EXPECT_FLOAT_EQ(box.position().x, -2.5f) << "stands there through its delay";

    // Once it runs (from frame 18), a to request back to 1 with the same values is the same tween:
    // it is dropped when it starts at frame 40 and the first completes at frame 48.
    runFrames(5);
    tweens.moveX(box, 1.0f, 0.5f).delay(0.3f).ease(Ease::OutQuint);
    runFrames(26);
    EXPECT_FLOAT_EQ(box.position().x, 1.0f);
    EXPECT_FALSE(tweens.isRunning(box, TweenChannel::MoveX));
}

TEST_F(TweenRuleTest, AnExitThatStartsDuringItsEntranceStopsIt) {
    // An entrance from x -2.5 over 1 s and an exit to -2 after 0.5 s, both asked for at once.
    tweens.moveXFrom(box, -2.5f, 1.0f).ease(Ease::OutQuint).onComplete(box, "AddClick");
    tweens.moveX(box, -2.0f, 0.3f).delay(0.5f).ease(Ease::InQuint).onComplete(box, "Other");
    runFrames(120);
    EXPECT_FLOAT_EQ(box.position().x, -2.0f);
    EXPECT_TRUE(recorder.clicks.empty());
    EXPECT_EQ(recorder.others.size(), 1u);
}

TEST_F(TweenRuleTest, TweensStartingInTheSameFrameAreHandledInRequestOrder) {
    tweens.moveX(box, 1.0f, 0.5f);
    tweens.moveX(box, 2.0f, 0.5f);
    runFrames(40);
    EXPECT_FLOAT_EQ(box.position().x, 2.0f);

    // A delayed request made earlier and one made in the frame it starts: the earlier one first.
    tweens.moveX(box, 5.0f, 0.5f).delay(0.1f);
    requestEachFrame([this, startsAt = frame() + 6](long now) {
        if (now == startsAt) {
            tweens.moveX(box, -5.0f, 0.5f);
        }
    });
    runFrames(60);
    EXPECT_FLOAT_EQ(box.position().x, -5.0f);
}

TEST_F(TweenRuleTest, AnIdenticalRequestEveryFrameLetsTheFirstRunToItsEnd) {
    // A component asking for the same move every frame: one steady movement, one completion.
    requestEachFrame(
        [this](long) { tweens.moveX(box, 3.0f, 0.5f).ease(Ease::Linear).onComplete(box, "AddClick"); });
    runFrames(15);
    EXPECT_NEAR(box.position().x, 1.5f * 14.0f / 15.0f, 1e-4f); // started in frame 1, 14 frames run
    runFrames(16);
    ASSERT_GE(recorder.clicks.size(), 1u);
    EXPECT_EQ(recorder.clicks[0].frame, 31);
    EXPECT_FLOAT_EQ(recorder.clicks[0].position.x, 3.0f);
}

} // namespace
} // namespace sq::test
