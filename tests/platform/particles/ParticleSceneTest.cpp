// Particle systems on scene objects, through the engine's frame loop and the test content in
// tests/content/particles/main: the Fountain plays its Sparks preset on awake, its child Drips waits to
// be played; the Sprayer shoots straight down at the Floor and its particles die there; two
// systems have content that does not read.
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/driver/Driver.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/particles/scene/ParticleCollisionScene.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/particles/scene/ParticleSystems.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "tests/platform/particles/PlaneWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sq::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Hears particle collisions, and reads the hitting system's events for itself at that moment.
class Recorder final : public Component {
public:
    static void describe(ClassBuilder<Recorder>&) {}

    // One received callback: the frame it came in, the object that owns the hitting system, and
    // the events read at that moment.
    struct Call {
        long frame;
        SceneObject system;
        std::vector<ParticleCollisionEvent> events;
    };
    std::vector<Call> calls;

    void onParticleCollision(SceneObject system) override {
        Call call{engine().time().frameCount, system, {}};
        // Asks for the events that concern this object, which shows that the system's list is
        // already filled when the callback runs. It relies on the object passed in being the one
        // that carries the ParticleSystem.
        system.getComponent<ParticleSystem>()->collisionEvents(object(), call.events);
        calls.push_back(std::move(call));
    }
};

// The ground plane y = 0, whose collider's user value is the Floor's object id.
class FloorCollisions final : public ParticleCollisionScene {
public:
    // The floor's id is packed into the plane's user value; colliderObject() unpacks it to get
    // back to the object, so the two must stay in step.
    FloorCollisions(Scene& scene, SceneObject floor)
        : scene_(scene), planes_({Plane{Vec3(0, 1, 0), 0.0f, floor.id().packed(), false}}) {}

    const ParticleCollisionWorld* collisionWorld() const override { return &planes_; }
    SceneObject colliderObject(std::uint64_t userValue) const override {
        return scene_.handle(ObjectId::fromPacked(userValue));
    }

private:
    Scene& scene_;
    PlaneWorld planes_;
};

// Loads the test content into a new engine for each test and keeps handles to the objects the
// tests use. The scene is loaded but no frame has run when a test body starts, so counts and times
// begin at zero.
class ParticleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives the fixture, so the component is registered by the first test and
        // found by the later ones.
        if (ComponentRegistry::global().find("ParticleTestRecorder") == nullptr) {
            ComponentRegistry::global().add<Recorder>("ParticleTestRecorder");
        }
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        // Throws away whatever earlier tests left in the buffer, so that loadTrace holds nothing
        // but events of this load.
        Trace::global().drain();
        Status status;
        std::unique_ptr<ContentLibrary> content =
            ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/particles/main", status);
        // Without content there is nothing to build on. A fatal failure here skips the test body,
        // while TearDown still puts logging and tracing back.
        ASSERT_TRUE(status.ok()) << status.error;
        engine = std::make_unique<Engine>(std::move(content));
        driver = std::make_unique<Driver>(*engine, "test");
        // The engine is given a plain pointer; the fixture keeps ownership of the driver.
        engine->setFacility<Driver>(driver.get());
        installRender(*engine, nullptr);
        installParticles(*engine);
        engine->setFixedFrameTime(true);
        engine->loadScene(0);
        // loadScene() merely asks for the load, which would otherwise wait for the end of a frame.
        // Doing it now lets the objects be looked up below before any frame runs.
        engine->applyPendingLoad();
        loadTrace = Trace::global().drain();
        fountain = object("Fountain");
        drips = object("Fountain/Drips");
        sprayer = object("Sprayer");
        floor = object("Floor");
    }
    void TearDown() override {
        Trace::global().setBuffering(false);
        Trace::global().drain();
        setLogToStderr(true);
    }

    // Takes a path without the leading slash. A missing object fails the test but still returns
    // the invalid handle, so callers carry on.
    SceneObject object(const std::string& path) {
        const SceneObject found = engine->scene().findByPath("/" + path);
        EXPECT_TRUE(found.valid()) << path;
        return found;
    }
    // The object must carry a ParticleSystem, as the pointer is not checked.
    static ParticleSystem& system(SceneObject object) { return *object.getComponent<ParticleSystem>(); }
    // Frame time is fixed, so the argument has no bearing on the step and 60 frames are one second
    // of game time.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->runFrame(0.0f);
        }
    }
    // The `particles` trace events since the last call, as "object action".
    std::vector<std::string> particleActions(const std::vector<nlohmann::json>& events) {
        std::vector<std::string> actions;
        for (const nlohmann::json& event : events) {
            if (event["kind"] == "particles") {
                // Events carry a packed object id, which is looked up in the current scene; events
                // should therefore be read before another scene replaces it. Their order is kept,
                // so tests can check who acted first.
                const SceneObject of =
                    engine->scene().handle(ObjectId::fromPacked(event["object"].get<std::uint64_t>()));
                actions.push_back(of.name() + " " + event["action"].get<std::string>());
            }
        }
        return actions;
    }
    // Keeps the text of the log events. Content errors are found this way, since they are logged
    // while the scene loads.
    std::vector<std::string> logLines(const std::vector<nlohmann::json>& events) {
        std::vector<std::string> lines;
        for (const nlohmann::json& event : events) {
            if (event["kind"] == "log") {
                lines.push_back(event["text"].get<std::string>());
            }
        }
        return lines;
    }

    // Sends a request as text and parses the reply, so the tests go through the same text form in
    // both directions; a reply that is not JSON would throw here.
    nlohmann::json ask(const std::string& request) { return nlohmann::json::parse(driver->handle(request)); }

    std::unique_ptr<Engine> engine;
    // Declared after the engine it refers to, so it is destroyed first, while that engine still
    // exists.
    std::unique_ptr<Driver> driver;
    std::vector<nlohmann::json> loadTrace;
    SceneObject fountain, drips, sprayer, floor;
};

// The merge works key by key: the object's startLifetime of 100 replaces the preset's while
// maxParticles comes through untouched. It also reaches into nested blocks, as the drips lose
// their bursts and still have a rate of 20.
TEST_F(ParticleSceneTest, PresetWithTheObjectsOwnSettingsOnTop) {
    const ParticleSettings* settings = system(fountain).builtSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->startLifetime.min, 100.0f) << "the object's block wins";
    EXPECT_EQ(settings->maxParticles, 50) << "the preset's value stays";
    EXPECT_EQ(settings->emission.bursts.size(), 1u);
    const ParticleSettings* dripSettings = system(drips).builtSettings();
    ASSERT_NE(dripSettings, nullptr);
    EXPECT_TRUE(dripSettings->emission.bursts.empty()) << "null takes the preset's bursts away";
    EXPECT_EQ(dripSettings->emission.rateOverTime, 20.0f);
}

TEST_F(ParticleSceneTest, ContentThatDoesNotReadIsLoggedAndLeavesTheSystemInert) {
    const std::vector<std::string> lines = logLines(loadTrace);
    // An error in a preset names the file and key, while one in an object's own block names the
    // object's path, component and field.
    EXPECT_THAT(lines, Contains(HasSubstr(
                           "tests/content/particles/main/particles/Broken.json: startSpeed: expected a "
                           "number or [min, max]")));
    EXPECT_THAT(
        lines, Contains("/BadBlock#ParticleSystem.settings: startLifetime: expected a number or [min, max]"));
    for (const char* name : {"BrokenPreset", "BadBlock"}) {
        ParticleSystem& broken = system(object(name));
        EXPECT_FALSE(broken.ready()) << name;
        // Playing a system whose settings could not be built must do nothing, and the frames after
        // it must run without births.
        broken.play();
        frames(5);
        EXPECT_FALSE(broken.isAlive()) << name;
        EXPECT_EQ(broken.particleCount(), 0) << name;
    }
    // The content check finds the preset's mistake by itself, without relying on a scene having
    // been loaded.
    EXPECT_THAT(engine->content().checkAll(),
                Contains(HasSubstr("Broken.json: startSpeed: expected a number")));
    // A block that is not a block at all is refused as the field is read
    NullFieldContext none;
    const FieldDesc* block = system(fountain).componentClass().field("settings");
    // The field is read directly with a string in place of a block. The error comes back in the
    // result, quoting the value it was given.
    EXPECT_THAT(
        block->read(system(fountain), "junk", none).error,
        HasSubstr("expected a block of particle settings {\"startLifetime\": ..., ...}, got \"junk\""));
}

TEST_F(ParticleSceneTest, PlayOnAwakeAndPlayStopWithChildren) {
    EXPECT_THAT(particleActions(loadTrace), Contains("Fountain play"));
    EXPECT_TRUE(system(fountain).isPlaying());
    EXPECT_FALSE(system(drips).isPlaying()) << "playOnAwake is off for the drips";

    // The fountain is already playing, so this call could only show an effect on the child, and it
    // must have none. The default call after it does include children.
    system(fountain).play(false);
    EXPECT_FALSE(system(drips).isPlaying()) << "without children the child is left alone";
    system(fountain).play();
    EXPECT_TRUE(system(drips).isPlaying());
    // SetUp drained the trace after loading, so this list holds just what the two calls above
    // caused.
    EXPECT_THAT(particleActions(Trace::global().drain()), ElementsAre("Drips play"))
        << "the fountain was already playing: no second start";

    // Stops through the named operation instead of the method, and it reaches the child as well;
    // the trace then shows the parent stopping before the child.
    fountain.callOperation("Stop");
    EXPECT_FALSE(system(fountain).isPlaying());
    EXPECT_FALSE(system(drips).isPlaying());
    EXPECT_THAT(particleActions(Trace::global().drain()), ElementsAre("Fountain stop", "Drips stop"));
    system(fountain).stop();
    EXPECT_TRUE(particleActions(Trace::global().drain()).empty())
        << "stopping what has stopped traces nothing";
}

TEST_F(ParticleSceneTest, AdvancesWithGameTimeAndStandsStillWhileInactive) {
    frames(30); // half a second: the burst of 5 and 20 a second
    // 5 from the burst plus 0.5 s x 20 = 15. The lifetime of 100 s means none has died.
    EXPECT_EQ(system(fountain).particleCount(), 15);
    EXPECT_EQ(system(drips).particleCount(), 0);

    // Going inactive takes the fountain and its child out of the stage, so the enrolled systems
    // drop from five to three and half a second passes without births or ageing.
    fountain.setActive(false);
    frames(30);
    EXPECT_EQ(system(fountain).particleCount(), 15);
    EXPECT_EQ(engine->facility<ParticleSystems>()->enrolledCount(), 3u)
        << "the sprayer and the two inert systems";
    fountain.setActive(true);
    frames(12);
    // Twelve frames are 0.2 s, which adds 4 at a rate of 20. A restarted cycle would have fired
    // the burst of 5 again, and time counted while inactive would have added 10 more.
    EXPECT_EQ(system(fountain).particleCount(), 19) << "the cycle goes on where it stood";
    EXPECT_TRUE(system(fountain).isAlive());
}

TEST_F(ParticleSceneTest, LocalSpaceParticlesFollowTheirObject) {
    frames(1);
    ParticleSystem& sparks = system(fountain);
    ASSERT_GT(sparks.particleCount(), 0);
    const Vec3 before = sparks.worldPosition(sparks.particles()[0]);
    // The sparks do not leave their emitter, so the world position of a particle is that of the
    // fountain itself.
    EXPECT_NEAR(glm::distance(before, Vec3(0, 3, 0)), 0.0f, 1e-5f);
    fountain.setPosition(Vec3(4, 3, 0));
    frames(1);
    // The same particle shows up at the object's new place; kept in world space it would have
    // stayed at (0, 3, 0).
    EXPECT_NEAR(glm::distance(sparks.worldPosition(sparks.particles()[0]), Vec3(4, 3, 0)), 0.0f, 1e-5f);
}

TEST_F(ParticleSceneTest, CollisionReachesTheHitObjectWithTheSystemsObject) {
    FloorCollisions collisions(engine->scene(), floor);
    // Set before the first frame, so that no particle can pass the floor's height unseen. The
    // systems hold a pointer, so the local object has to last through the frames below.
    engine->facility<ParticleSystems>()->setCollisionScene(&collisions);
    frames(60);

    const Recorder& atFloor = *floor.getComponent<Recorder>();
    ASSERT_FALSE(atFloor.calls.empty());
    long lastFrame = 0;
    int landed = 0;
    for (const Recorder::Call& call : atFloor.calls) {
        landed += static_cast<int>(call.events.size());
        EXPECT_EQ(call.system, sprayer);
        // Frame numbers must rise strictly, so two calls in one frame would fail even though each
        // carried valid events.
        EXPECT_GT(call.frame, lastFrame) << "one call per frame per system, however many particles hit";
        lastFrame = call.frame;
        ASSERT_FALSE(call.events.empty());
        for (const ParticleCollisionEvent& event : call.events) {
            // The sprayer shoots straight down, so its landings share one point at height 0.
            EXPECT_NEAR(glm::distance(event.point, Vec3(2, 0, -1)), 0.0f, 1e-4f)
                << "below the sprayer, on the floor";
            EXPECT_EQ(event.normal, Vec3(0, 1, 0));
        }
    }
    // Rate 120 from y = 4 at 8 per second: half a second to fall, then two landings a frame.
    EXPECT_NEAR(static_cast<int>(atFloor.calls.size()), 30, 1);
    EXPECT_NEAR(landed, 60, 2);
    // The wall carries a Recorder too, which shows that callbacks go to the object that was hit
    // and not to every listener.
    EXPECT_TRUE(object("Wall").getComponent<Recorder>()->calls.empty());
    std::vector<ParticleCollisionEvent> events;
    // Asking about an object that was not hit gives a count of 0 and is not an error.
    EXPECT_EQ(system(sprayer).collisionEvents(object("Wall"), events), 0);
    // One second at rate 120 makes 120 births. Those still falling and those that landed must add
    // up to that, so none is lost or counted twice.
    EXPECT_EQ(system(sprayer).particleCount() + landed, 120)
        << "each particle is in the air or was killed landing";
}

TEST_F(ParticleSceneTest, ALoadedSceneStartsAfresh) {
    frames(30);
    ParticleSystems& systems = *engine->facility<ParticleSystems>();
    // The fountain, the drips, the sprayer and the two systems with unreadable content: inert
    // systems are enrolled as well.
    EXPECT_EQ(systems.enrolledCount(), 5u);
    engine->loadScene(0);
    frames(1); // the load happens at the end of this frame
    EXPECT_EQ(systems.enrolledCount(), 5u) << "the old scene's systems left, the new scene's joined";
    // The fixture's handles belong to the old scene, so the fountain has to be looked up again by
    // path.
    const SceneObject again = object("Fountain");
    EXPECT_NE(again, fountain);
    frames(30);
    // The same 15 as after half a second in a first load: nothing of the old cycle or its
    // particles is carried over.
    EXPECT_EQ(system(again).particleCount(), 15);
    // The render frame shows the new fountain's particles and none from the scene that was
    // replaced.
    EXPECT_EQ(engine->facility<RenderSystem>()->frame().particles.size(), 15u);
}

TEST_F(ParticleSceneTest, LiveParticlesBecomeSpritesOfTheFrame) {
    frames(10);
    const RenderFrame& frame = engine->facility<RenderSystem>()->frame();
    ParticleSystem& sparks = system(fountain);
    ASSERT_GT(sparks.particleCount(), 0);
    // The sprayer's particles have size 0 and the drips have none: only the fountain shows.
    ASSERT_EQ(frame.particles.size(), static_cast<std::size_t>(sparks.particleCount()));
    // Sprites are compared by index, so they must come in the order in which the system stores its
    // particles.
    for (std::size_t i = 0; i < frame.particles.size(); ++i) {
        EXPECT_EQ(frame.particles[i].position, sparks.worldPosition(sparks.particles()[i]));
        EXPECT_EQ(frame.particles[i].size, 0.2f);
        EXPECT_EQ(frame.particles[i].color, sparks.particles()[i].color);
    }
    fountain.setActive(false);
    // The render frame is filled anew while a frame runs, so one has to pass before the change
    // shows.
    frames(1);
    EXPECT_TRUE(engine->facility<RenderSystem>()->frame().particles.empty())
        << "inactive systems are not drawn";
}

// Asks through the driver what the other tests read from the component. With children set, the
// reply lists the object first and its descendants after it, including systems that are not
// playing.
TEST_F(ParticleSceneTest, DriverReadsCountAndPlayingState) {
    frames(30);
    const nlohmann::json answer =
        ask(R"({"id": 4, "op": "particles", "object": "Fountain", "children": true})");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    ASSERT_EQ(answer["systems"].size(), 2u);
    const nlohmann::json& first = answer["systems"][0];
    // The request names the object without a leading slash, and the reply gives the full path.
    EXPECT_EQ(first["path"], "/Fountain");
    EXPECT_EQ(first["object"], fountain.id().packed());
    EXPECT_EQ(first["count"], 15);
    EXPECT_EQ(first["playing"], true);
    EXPECT_EQ(answer["systems"][1]["path"], "/Fountain/Drips");
    EXPECT_EQ(answer["systems"][1]["playing"], false);

    // Without the children key the answer covers the named object alone.
    EXPECT_EQ(ask(R"({"op": "particles", "object": "Fountain"})")["systems"].size(), 1u);
    // The floor exists but has no ParticleSystem, which is reported as an error and not as an
    // empty list.
    const nlohmann::json none = ask(R"({"op": "particles", "object": "Floor"})");
    EXPECT_FALSE(none["ok"].get<bool>());
    EXPECT_THAT(none["error"].get<std::string>(), HasSubstr("'/Floor' has no ParticleSystem"));
    const nlohmann::json noneBelow = ask(R"({"op": "particles", "object": "Floor", "children": true})");
    EXPECT_FALSE(noneBelow["ok"].get<bool>());
    EXPECT_THAT(noneBelow["error"].get<std::string>(),
                HasSubstr("'/Floor' has no ParticleSystem, nor has any active object below it"));
    // The request already looked below the object, so the message must not bring up the children
    // option.
    EXPECT_THAT(noneBelow["error"].get<std::string>(), Not(HasSubstr("children")));
    // An unknown object, and on the next line a number where true or false belongs, are refused in
    // the reply's ok field; the driver still answers with valid JSON.
    EXPECT_FALSE(ask(R"({"op": "particles", "object": "Nobody"})")["ok"].get<bool>());
    EXPECT_FALSE(ask(R"({"op": "particles", "object": "Fountain", "children": 1})")["ok"].get<bool>());
}

} // namespace
} // namespace sq::test
