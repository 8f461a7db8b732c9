/*
 * Checks when a frame of the engine reaches components: create and enable at once, start before
 * the first update, physics steps by accumulated time, destruction and scene loads at the end of
 * the frame. The probes write their hooks into one shared journal, and takeJournal empties it as
 * it returns it, so an expectation covers just the lines since the previous take. frames() runs
 * the engine at a fixed 1/60 s per frame, which makes the step and frame counts exact. The load
 * tests run the same engine over a content folder instead of an empty library.
 */
#include "platform/scene/StaticFields.h"
#include "tests/platform/scene/SceneFixture.h"

namespace sq {
namespace {

using Lines = std::vector<std::string>;

class FrameOrderTest : public SceneFixture {};

TEST_F(FrameOrderTest, CreateInsideTheCallStartBeforeTheFirstFrameCallInCreationOrder) {
    probeObject("A");
    probeObject("B");
    EXPECT_EQ(takeJournal(), (Lines{"A:create", "A:enable", "B:create", "B:enable"}));
    frames();
    // Both starts come before either update; start and update are not paired object by object.
    EXPECT_EQ(takeJournal(), (Lines{"A:start", "B:start", "A:update", "B:update"}));
    frames();
    EXPECT_EQ(takeJournal(), (Lines{"A:update", "B:update"}));
}

// Made during a frame (from a start or a frame call): start and first frame call come next frame
TEST_F(FrameOrderTest, ComponentsCreatedDuringAFrameStartInTheNext) {
    Probe* a = probeObject("A");
    a->onStart = [this](Probe&) { probeObject("FromStart"); };
    a->onUpdate = [this](Probe& self) {
        // Probe::update raises updates before it runs the callback, so 1 means the first update;
        // without this test A would make one more object in each frame.
        if (self.updates == 1) {
            probeObject("FromUpdate");
        }
    };
    takeJournal();
    frames();
    // FromStart exists before A's first update, yet gets no start or update here: an object made
    // in mid-frame does not join the frame in progress.
    EXPECT_EQ(takeJournal(), (Lines{"A:start", "FromStart:create", "FromStart:enable", "A:update",
                                    "FromUpdate:create", "FromUpdate:enable"}));
    frames();
    EXPECT_EQ(takeJournal(), (Lines{"FromStart:start", "FromUpdate:start", "A:update", "FromStart:update",
                                    "FromUpdate:update"}));
}

TEST_F(FrameOrderTest, PhysicsStepsFollowTheFixedStepAccumulator) {
    Probe* probe = probeObject("A");
    std::vector<int> perFrame;
    // Traced in seconds: frame 1 gathers 0.0167, too little for a step. Frame 2 reaches 0.0333,
    // takes one step and keeps 0.0133; the rest then shrinks by 0.0033 a frame until frame 6 uses
    // it up. Frame 7 starts from nothing again and has no step.
    for (int i = 0; i < 12; ++i) {
        const int before = probe->physicsSteps;
        frames();
        perFrame.push_back(probe->physicsSteps - before);
    }
    // The first frame only starts it; afterwards 0.02 s steps at 1/60 s frames: 5 per 6 frames
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    const int before = probe->physicsSteps;
    frames(600);
    // 600 frames are 10 s, and 10 / 0.02 = 500.
    EXPECT_EQ(probe->physicsSteps - before, 500) << "no drift over ten seconds";

    // Real frame times: 0.05 s gives 2 steps and keeps 0.01 s; a long stall counts as 1/3 s
    engine_.setFixedFrameTime(false);
    // The 612 frames so far make 10.2 s, a whole 510 steps, so no remainder is carried into the
    // real frame times.
    const int real = probe->physicsSteps;
    engine_.runFrame(0.05f);
    EXPECT_EQ(probe->physicsSteps - real, 2);
    engine_.runFrame(0.05f);
    // The 0.01 s kept plus 0.05 s makes 0.06 s, three more steps: 2 + 3 = 5.
    EXPECT_EQ(probe->physicsSteps - real, 5);
    const double time = engine_.time().time;
    engine_.runFrame(10.0f);
    EXPECT_NEAR(engine_.time().time - time, 1.0 / 3.0, 1e-6);
}

// An advert on screen pauses the game: no calls, no frame counted, no time, held input let go
TEST_F(FrameOrderTest, PausedFramesCountNothingAndDropInput) {
    Probe* probe = probeObject("A");
    frames();
    engine_.input().queue({InputEvent::Kind::PointerDown, 0, {10, 10}, Key::Left});
    frames();
    // The input queued above is taken up by the frame just run. Unless the pointer is held here,
    // finding it released after the pause would prove nothing.
    ASSERT_TRUE(engine_.input().pointerHeld());
    const long frame = engine_.time().frameCount;
    const double time = engine_.time().time;

    engine_.setPaused(true);
    frames(30);
    // Both updates date from before the pause; the 30 paused frames add none.
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(engine_.time().frameCount, frame);
    EXPECT_EQ(engine_.time().time, time);
    EXPECT_FALSE(engine_.input().pointerHeld());

    engine_.setPaused(false);
    frames();
    EXPECT_EQ(probe->updates, 3);
    EXPECT_EQ(engine_.time().frameCount, frame + 1);
}

TEST_F(FrameOrderTest, DestroyWaitsForTheEndOfTheFrameAndTheHandleGoesEmpty) {
    Probe* a = probeObject("A");
    const SceneObject aObject = a->object();
    const SceneObject child = scene().createObject("Child", aObject);
    probeObject("B");
    frames();
    takeJournal();

    a->onUpdate = [this](Probe& self) {
        // The callback belongs to the very probe it destroys, so removing the object inside this
        // call would pull the running function away. destroy therefore only marks it, and the
        // lookups below still find it.
        scene().destroy(self.object());
        // Still there for the rest of the frame
        EXPECT_TRUE(scene().findByName("A").valid());
        EXPECT_TRUE(scene().findByName("Child").valid());
        EXPECT_EQ(scene().findComponent<Probe>(), &self);
    };
    frames();
    // B still gets its update before A is taken down. Child carries no probe, so its removal
    // leaves no line and shows only in its handle.
    EXPECT_EQ(takeJournal(), (Lines{"A:update", "B:update", "A:disable", "A:destroy"}));
    EXPECT_FALSE(aObject.valid());
    EXPECT_FALSE(child.valid()) << "children go with their parent";
    EXPECT_FALSE(scene().findByName("A").valid());
    EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(FrameOrderTest, EveryCallOnAnEmptyHandleDoesNothing) {
    SceneObject gone = scene().createObject("Gone");
    scene().destroy(gone);
    frames();
    const SceneObject reused = scene().createObject("Reused"); // takes the freed slot
    ASSERT_FALSE(gone.valid());
    ASSERT_TRUE(reused.valid());

    // Two ways to be empty: a handle whose object is gone while its slot has a new owner, and one
    // that never had an object. The first is the risky one, since a call that went by slot alone
    // would rename, move or destroy Reused; the checks after the loop look for that.
    for (SceneObject empty : {gone, SceneObject()}) {
        empty.setName("X");
        empty.setTag("Player");
        empty.setActive(true);
        empty.setPosition({1, 2, 3});
        empty.setEulerAngles({0, 90, 0});
        empty.translate({1, 0, 0});
        empty.rotate({0, 90, 0});
        empty.setParent(reused);
        empty.callOperation("bump");
        scene().destroy(empty, 1.0f);
        EXPECT_EQ(empty.name(), "");
        EXPECT_EQ(empty.position(), Vec3(0));
        EXPECT_EQ(empty.rotation(), kIdentity);
        EXPECT_EQ(empty.childCount(), 0);
        EXPECT_FALSE(empty.child(0).valid());
        EXPECT_FALSE(empty.parent().valid());
        EXPECT_EQ(empty.getComponent<Probe>(), nullptr);
        EXPECT_FALSE(empty.activeInHierarchy());
        EXPECT_EQ(empty.path(), "");
    }
    EXPECT_EQ(reused.name(), "Reused");
    EXPECT_EQ(reused.childCount(), 0);
    EXPECT_EQ(reused.position(), Vec3(0));
    // 70 frames are 1.17 s, longer than the 1 s delay given to destroy above, so a removal that
    // wrongly hit Reused would have happened by now.
    frames(70);
    EXPECT_TRUE(reused.valid());
}

TEST_F(FrameOrderTest, DestroyAfterSecondsRemovesInTheFrameTheTimeHasPassed) {
    const SceneObject object = probeObject("Timed")->object();
    scene().destroy(object, 0.5f);
    frames(29);
    // 29 frames are 0.483 s. The 30th brings the time to 0.5 s, and reaching it is enough.
    EXPECT_TRUE(object.valid());
    frames();
    EXPECT_FALSE(object.valid()) << "0.5 s at 60 fps is 30 frames";
}

TEST_F(FrameOrderTest, OperationsReachEveryComponentThatHasThem) {
    Probe* probe = probeObject("A");
    Other* other = scene().addComponent<Other>(probe->object(), *ComponentRegistry::global().find("Other"));
    probe->object().callOperation("bump");
    // A name that no component has is passed over without effect on either count.
    probe->object().callOperation("nobodyHasThis");
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(other->count, 1);
}

class SceneLoadTest : public SceneFixture {
protected:
    SceneLoadTest() : SceneFixture(openContent("good")) {}
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrameAndStartsComeNext) {
    engine_.loadScene("Main");
    // loadScene only notes the request; applying it here puts Main in place without running a
    // frame.
    engine_.applyPendingLoad();
    ASSERT_EQ(engine_.sceneName(), "Main");
    const SceneObject controller = scene().findByName("Controller");
    ASSERT_TRUE(controller.valid());
    // This frame uses up the start calls of Main, so that the journal of the next one opens with
    // an update.
    frames();
    takeJournal();

    engine_.loadScene(1);
    EXPECT_TRUE(controller.valid()) << "nothing changes before the end of the frame";
    frames();
    const Lines frame = takeJournal();
    EXPECT_EQ(frame.front(), "Controller:update");
    EXPECT_NE(std::find(frame.begin(), frame.end(), "Controller:destroy"), frame.end());
    // The new root is created last, after the old scene has been taken down, and has no start yet.
    EXPECT_EQ(Lines(frame.end() - 2, frame.end()), (Lines{"Game1Root:create", "Game1Root:enable"}));
    EXPECT_FALSE(controller.valid());
    EXPECT_EQ(engine_.sceneIndex(), 1);
    EXPECT_EQ(scene().objectCount(), 1u);
    frames();
    EXPECT_EQ(takeJournal(), (Lines{"Game1Root:start", "Game1Root:update"}));
}

TEST_F(SceneLoadTest, UnknownScenesAreRefusedAndTheRunningSceneStays) {
    engine_.loadScene("Main");
    engine_.applyPendingLoad();
    engine_.loadScene("Game9");
    engine_.loadScene(7);
    // A request is carried out at the end of a frame, so one has to run before a refusal can be
    // told from a load still waiting.
    frames();
    EXPECT_EQ(engine_.sceneName(), "Main");
    EXPECT_TRUE(scene().findByName("Controller").valid());
}

TEST_F(SceneLoadTest, ClassWideFieldsSurviveALoadAndResetToTheirStartValues) {
    engine_.loadScene("Main");
    engine_.applyPendingLoad();
    scene().findByName("Controller").callOperation("bump");
    scene().findByName("Controller").callOperation("bump");
    engine_.loadScene("Game1");
    frames();
    // The count is exact because the fixture resets class-wide fields before each test. It belongs
    // to the class, so it outlives the Controller that raised it.
    EXPECT_EQ(Probe::bumpsEver, 2);

    NullFieldContext context;
    const StaticFields::Entry* entry = StaticFields::global().find("Probe", "bumpsEver");
    ASSERT_NE(entry, nullptr);
    // The names are seen from the stored data: write() hands out the current value, and read()
    // puts a given one into Probe::bumpsEver.
    EXPECT_EQ(entry->write(), 2);
    EXPECT_TRUE(entry->read(7, context).ok());
    EXPECT_EQ(Probe::bumpsEver, 7);
    StaticFields::global().resetAll();
    EXPECT_EQ(Probe::bumpsEver, 0);
}

} // namespace
} // namespace sq
