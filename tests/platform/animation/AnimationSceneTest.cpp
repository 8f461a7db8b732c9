// Clips and animators on scene objects, through the engine's frame loop and the test content in
// tests/content/animation: the Washer plays LidOpen at start (its hinge turns, its glow shows, its
// event calls OnLidOpen); the Customer's animator idles until it is made Happy.
#include "AnimationFakes.h"
#include "platform/animation/scene/Animation.h"
#include "platform/animation/scene/Animations.h"
#include "platform/animation/scene/Animator.h"
#include "platform/animation/scene/InstallAnimation.h"
#include "platform/core/Euler.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldTraits.h"
#include "platform/ui/scene/Image.h"
#include "platform/ui/scene/InstallUi.h"
#include "tests/support/AllocationCounter.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sq {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Receives the clip events' operations and lists them.
class Recorder final : public Component {
public:
    // Registers the operations by name, so that a clip event holding one of these strings can
    // reach the matching private method.
    static void describe(ClassBuilder<Recorder>& builder) {
        builder.operation("OnLidOpen", &Recorder::onLidOpen)
            .operation("OnWiggle", &Recorder::onWiggle)
            .operation("OnCheered", &Recorder::onCheered);
    }
    std::vector<std::string> calls;
    std::function<void(const std::string&)> then; // run after each call, to act from inside an event

    int count(std::string_view operation) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
    }

private:
    // Files the call before running the hook, so a hook that looks at the list already sees the
    // call it was run for.
    void record(std::string operation) {
        calls.push_back(operation);
        if (then) {
            then(operation);
        }
    }
    void onLidOpen() { record("OnLidOpen"); }
    void onWiggle() { record("OnWiggle"); }
    void onCheered() { record("OnCheered"); }
};

// Takes the absolute dot product because q and -q are the same rotation. The dot is the cosine of
// half the angle between the two, so 0.9999 lets through about 1.6 degrees. That is tighter than
// the 3 degrees the hinge turns in one frame, so being a frame early or late shows up.
bool sameRotation(Quat a, Quat b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

class AnimationSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is global and outlives the fixture, so the class is added by the first test
        // that runs and found by the later ones.
        if (ComponentRegistry::global().find("AnimationTestRecorder") == nullptr) {
            ComponentRegistry::global().add<Recorder>("AnimationTestRecorder");
        }
        Status status;
        std::unique_ptr<ContentLibrary> content =
            ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/animation", status);
        ASSERT_TRUE(status.ok()) << status.error;
        engine = std::make_unique<Engine>(std::move(content));
        installRender(*engine, nullptr);
        installUi(*engine);
        installAnimation(*engine);
        // With fixed frame time the 0.0f passed to runFrame does not set the step: each frame
        // counts as 1/60 s, which the times in these tests rest on.
        engine->setFixedFrameTime(true);
        // Loading takes two steps: loadScene asks for the scene and applyPendingLoad brings it in.
        // The lookups below need the second step done.
        engine->loadScene(0);
        engine->applyPendingLoad();
        washer = engine->scene().findByName("Washer");
        customer = engine->scene().findByName("Customer");
        ASSERT_TRUE(washer.valid() && customer.valid());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->runFrame(0.0f);
        }
    }
    Animation& animation() { return *washer.getComponent<Animation>(); }
    Animator& animator() { return *customer.getComponent<Animator>(); }
    Recorder& recorder(SceneObject object) { return *object.getComponent<Recorder>(); }
    // Looks the hinge up afresh at each call, so a test that destroys it gets an invalid object
    // back rather than an old handle.
    SceneObject hinge() { return washer.find("Lid/Hinge"); }

    // Members are destroyed in reverse order, so the capture also outlasts the engine and restores
    // standard error last.
    test::LogCapture log; // before the engine, so that binding messages are caught
    std::unique_ptr<Engine> engine;
    SceneObject washer;
    SceneObject customer;
};

TEST_F(AnimationSceneTest, ClipPlaysAtStartAndItsEventCallsTheOperationOnce) {
    frames(1);
    EXPECT_TRUE(animation().isPlaying("LidOpen"));
    // The lid turns 90 degrees in 0.5 s, which is 3 degrees a frame. The start frame already
    // advances the clip, hence -3 and not 0.
    EXPECT_TRUE(sameRotation(hinge().localRotation(), quatFromEuler(Vec3(-3.0f, 0.0f, 0.0f))));
    EXPECT_FALSE(washer.find("Lid/Glow").activeSelf());

    frames(15); // 0.267 s: the glow is on
    EXPECT_TRUE(washer.find("Lid/Glow").activeSelf());
    frames(13); // 0.483 s
    EXPECT_EQ(recorder(washer).count("OnLidOpen"), 0);
    frames(2); // past 0.5 s
    EXPECT_EQ(recorder(washer).count("OnLidOpen"), 1);
    // The extra second shows that an ended clip does not fire its event again. The clip's name and
    // its last pose stay after it has stopped playing.
    frames(60);
    EXPECT_EQ(recorder(washer).count("OnLidOpen"), 1);
    EXPECT_FALSE(animation().isPlaying());
    EXPECT_EQ(animation().currentClip(), "LidOpen");
    EXPECT_TRUE(sameRotation(hinge().localRotation(), quatFromEuler(Vec3(-90.0f, 0.0f, 0.0f))));
}

TEST_F(AnimationSceneTest, CurveOnAMissingChildIsSkippedWithOneLine) {
    // Several frames run so that a message repeated per frame would raise the count above one.
    frames(3);
    int mentions = 0;
    for (const std::string& line : log.lines()) {
        mentions += line.find("'Lid/Missing'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1);
    // The washer's own scale must stay as it was: a path that resolves to nothing must not fall
    // back to the object that plays the clip.
    EXPECT_FLOAT_EQ(washer.localScale().x, 1.0f);
}

TEST_F(AnimationSceneTest, RotationCurveKeepsTheOtherAnglesEvenWhenTheyChangeMidClip) {
    hinge().setLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    frames(15); // 0.25 s: x is -45
    EXPECT_TRUE(sameRotation(hinge().localRotation(), quatFromEuler(Vec3(-45.0f, 90.0f, 0.0f))));
    // The clip drives x alone, so y and z have to come from the object as it is at each write.
    // Angles remembered from the start of the clip would bring back y = 90 and z = 0 and fail the
    // check below.
    hinge().setLocalEulerAngles(Vec3(-45.0f, 30.0f, 10.0f)); // game code turns it meanwhile
    frames(30);
    EXPECT_TRUE(sameRotation(hinge().localRotation(), quatFromEuler(Vec3(-90.0f, 30.0f, 10.0f))));
}

TEST_F(AnimationSceneTest, StartsAreTracedAndReplayingThePlayingClipIsNot) {
    // Throws away what was traced while the scene loaded, so the list below holds just the starts
    // from here on.
    Trace::global().drain();
    frames(1);
    // LidOpen is already playing, so this call must add no event; the DoorWiggle call after it
    // must add one.
    animation().play("LidOpen");
    animation().play("DoorWiggle");
    std::vector<std::pair<nlohmann::json, std::string>> clips;
    for (const nlohmann::json& event : Trace::global().drain()) {
        if (event["kind"] == "clip") {
            clips.emplace_back(event["object"], event["clip"]);
        }
    }
    // The order matters: washer and customer start in the first frame, and DoorWiggle follows from
    // the explicit play. The customer's entry shows that a clip started by an animator state is
    // traced like one started by a component.
    EXPECT_THAT(clips, ElementsAre(std::pair{objectIdJson(washer), std::string("LidOpen")},
                                   std::pair{objectIdJson(customer), std::string("CustomerIdle")},
                                   std::pair{objectIdJson(washer), std::string("DoorWiggle")}));
}

TEST_F(AnimationSceneTest, PlayRuleOnTheComponent) {
    frames(6); // 0.1 s into LidOpen
    animation().play("LidOpen");
    // Twelve frames in all make 0.2 s, so the hinge stands at -36. Had the second play rewound the
    // clip, only the last 0.1 s would count and it would stand at -18.
    frames(6);
    EXPECT_TRUE(sameRotation(hinge().localRotation(), quatFromEuler(Vec3(-36.0f, 0.0f, 0.0f))))
        << "playing the playing clip does not rewind it";

    animation().play("DoorWiggle");
    EXPECT_FALSE(animation().isPlaying("LidOpen"));
    EXPECT_TRUE(animation().isPlaying("DoorWiggle"));
    // Stopping at 0.9 s, halfway through the fifth lap, keeps the count clear of a lap edge, where
    // rounding could add or drop an event.
    frames(54); // 0.9 s of a 0.2 s loop: laps start at 0, 0.2, 0.4, 0.6 and 0.8
    EXPECT_EQ(recorder(washer).count("OnWiggle"), 5);

    animation().play("Spin");
    EXPECT_TRUE(animation().isPlaying("DoorWiggle")) << "an unknown clip changes nothing";
}

TEST_F(AnimationSceneTest, AnEventMayPlayAnotherClip) {
    // Calls play from inside an event, while the component is still busy with the clip that fired
    // it. The player has to survive having its clip replaced at that point.
    recorder(washer).then = [&](const std::string& operation) {
        if (operation == "OnWiggle") {
            animation().play("LidOpen");
        }
    };
    frames(31); // LidOpen ends
    animation().play("DoorWiggle");
    frames(1); // its start event plays LidOpen again
    EXPECT_TRUE(animation().isPlaying("LidOpen"));
    // 31 frames pass the 0.5 s mark, so the replayed LidOpen fires its event a second time.
    // OnWiggle stays at one because the replaced loop starts no further laps.
    frames(31);
    EXPECT_EQ(recorder(washer).count("OnLidOpen"), 2);
    EXPECT_EQ(recorder(washer).count("OnWiggle"), 1);
}

TEST_F(AnimationSceneTest, DeactivatedObjectStandsStillAndFiresNoEvents) {
    frames(1);
    animation().play("DoorWiggle");
    // Three frames put the 0.2 s loop at 0.05 s, past its start event and well short of the next
    // lap.
    frames(3);
    const float x = washer.localPosition().x;
    const int wiggles = recorder(washer).count("OnWiggle");
    washer.setActive(false);
    frames(30);
    EXPECT_FLOAT_EQ(washer.localPosition().x, x);
    EXPECT_EQ(recorder(washer).count("OnWiggle"), wiggles);
    washer.setActive(true);
    // Twelve frames add 0.2 s to the 0.05 s played before, so the clip reaches 0.25 s and crosses
    // the lap edge at 0.2 s once.
    frames(12);
    EXPECT_EQ(recorder(washer).count("OnWiggle"), wiggles + 1) << "it goes on where it stood";
}

TEST_F(AnimationSceneTest, RemovedTargetTakesNoMoreWrites) {
    frames(5);
    // Destroys the target at about 0.08 s, with the clip already bound to it and its event at 0.5
    // s still ahead. The 40 frames that follow take the clip to 0.75 s, past that event.
    engine->scene().destroy(hinge());
    frames(40);
    EXPECT_FALSE(hinge().valid());
    EXPECT_EQ(recorder(washer).count("OnLidOpen"), 1) << "the rest of the clip still plays";
}

TEST_F(AnimationSceneTest, MaterialAndImageChannelsChangeOnlyTheirChannel) {
    frames(1);
    animation().play("GlowPulse");
    frames(15); // 0.25 s
    Material* material = washer.find("Lid").getComponent<MeshRenderer>()->material(0);
    ASSERT_NE(material, nullptr);
    // Animated channels are compared with a tolerance because they come out of curve evaluation.
    // Channels the clip leaves alone are compared as equal floats, since nothing should have
    // written them.
    EXPECT_NEAR(material->getFloat("_Shine"), 1.0f, 1e-4f);
    const Color tint = material->color("_Color");
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(tint.g, 1.0f);
    EXPECT_FLOAT_EQ(tint.a, 1.0f);
    EXPECT_EQ(engine->scene().findByName("Dryer").getComponent<MeshRenderer>()->material(0), material)
        << "the material is shared, so the dryer shows the change too";

    const Color badge = washer.find("Badge").getComponent<Image>()->color();
    EXPECT_NEAR(badge.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(badge.g, 0.5f);
    EXPECT_FLOAT_EQ(badge.r, 1.0f);

    int skipped = 0;
    // lines() adds to what it returned before, so this covers the log since SetUp. The quoted path
    // keeps longer paths that merely contain it from matching.
    for (const std::string& line : log.lines()) {
        skipped += line.find("'Lid/Hinge'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(skipped, 1) << "the hinge has no image";
}

TEST_F(AnimationSceneTest, AnimationStageWritesPosesWithoutAllocating) {
    frames(1);
    animation().play("GlowPulse"); // transform, material and image channels; no events
    // These frames are a warm-up: starting and binding the clip may allocate, and that has to be
    // over before the counter is made.
    frames(2);
    EngineSystem& stage = *engine->facility<Animations>();
    const AllocationCounter allocations;
    for (int frame = 0; frame < 20; ++frame) {
        // Runs the one stage directly instead of a whole frame, so allocations made by other parts
        // of the frame do not enter the count.
        stage.runStage(FrameStage::Animation);
    }
    EXPECT_EQ(allocations.count(), 0);
}

TEST_F(AnimationSceneTest, AnimatorMovesOnTriggersAndCallsItsClipsEvents) {
    frames(30);
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_GT(customer.localScale().y, 1.05f) << "idling";

    animator().setTrigger("Happy");
    // A trigger is acted on in the next frame, not inside setTrigger, so a frame has to run before
    // the state is read.
    frames(1);
    EXPECT_EQ(animator().currentState(), "Cheer");
    frames(25);
    EXPECT_EQ(recorder(customer).count("OnCheered"), 1);

    animator().setTrigger("Calm");
    frames(1);
    EXPECT_EQ(animator().currentState(), "Idle");
}

TEST_F(AnimationSceneTest, AnimatorSetIsReplacedByNameAndAMissingOneChangesNothing) {
    frames(1);
    animator().setAnimationSet("Nowhere");
    EXPECT_EQ(animator().state().setName(), "Customer");
    EXPECT_THAT(log.lines().back(), HasSubstr("'Nowhere'"));

    // A set that is found takes effect at once: the default state is current before a frame has
    // run, and the component's own field names the new set.
    animator().setAnimationSet("Robot");
    EXPECT_EQ(animator().currentState(), "Beep");
    EXPECT_EQ(animator().animationSet.name, "Robot");
    // At speed 2 these 0.1 s advance the clip by 0.2 s, one full loop, so the second lap's event
    // is due in the last frame. The calls arrive at the customer's recorder, since that is the
    // object playing the clip.
    frames(6); // DoorWiggle at speed 2: laps at 0 and 0.1 s
    EXPECT_EQ(recorder(customer).count("OnWiggle"), 2);
}

TEST_F(AnimationSceneTest, ContentCheckRunsTheClipReader) {
    const std::vector<std::string> faults = engine->content().checkAll();
    // The test content holds exactly one faulty file on purpose. Another broken file put in that
    // folder would fail this test.
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_THAT(faults[0], HasSubstr("clips/Broken.json: curves[0].keys[0].t: expected a number"));
}

TEST(AnimationWithoutContent, CodeBuiltObjectsPlayClipsFromTheLibrary) {
    Engine engine(ContentLibrary::empty());
    installAnimation(engine);
    engine.setFixedFrameTime(true);
    AnimationClip slide;
    slide.name = "Slide";
    slide.length = 1.0f;
    slide.curves.push_back(test::curveOn("", "position.z", AnimationCurve({{0.0f, 0.0f}, {1.0f, 6.0f}})));
    // The clip goes into the library before play asks for it by name; a name that cannot be found
    // starts nothing.
    engine.facility<Animations>()->library().addClip(std::move(slide));

    SceneObject box = engine.scene().createObject("Box");
    auto* animation =
        engine.scene().addComponent<Animation>(box, *ComponentRegistry::global().find("Animation"));
    animation->clips = {ClipRef{"Slide"}};
    animation->play("Slide");
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(0.0f);
    }
    // z runs from 0 to 6 over 1 s, so 30 frames, or 0.5 s, put it at 3.
    EXPECT_NEAR(box.localPosition().z, 3.0f, 1e-4f);
}

TEST(AnimationWithoutContent, WithoutTheModuleInstalledComponentsDoNothing) {
    test::LogCapture log;
    {
        // The class registry is global while the facility belongs to an engine. This short-lived
        // engine leaves the Animation class registered, so the second engine can create the
        // component without having the module installed.
        Engine setup(ContentLibrary::empty());
        installAnimation(setup); // registers the classes
    }
    Engine engine(ContentLibrary::empty());
    SceneObject box = engine.scene().createObject("Box");
    auto* animation =
        engine.scene().addComponent<Animation>(box, *ComponentRegistry::global().find("Animation"));
    animation->play("Slide");
    engine.runFrame(0.0f);
    EXPECT_FALSE(animation->isPlaying());
    // One line is expected although both play and a frame have run, so the message must not
    // repeat. Calling lines() again below is fine because it keeps what it has collected.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("installAnimation"));
}

} // namespace
} // namespace sq
