// A steady frame of the Particles stage allocates nothing: advancing, casting, sorting the hits,
// telling the hit object, and drawing the sprites.
#include "platform/core/Log.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/particles/scene/ParticleCollisionScene.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/particles/scene/ParticleSystems.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "tests/platform/particles/PlaneWorld.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

// Counts heap allocations over 120 rounds of the particle stage and sprite drawing, after a
// warm-up that lets the lists grow to their working size. Three capped emitters spray one ground
// plane, whose owner carries this component; its counter shows that collision calls really arrive
// during the measured part. Setup order matters: the objects are built and their hooks run, then
// the collision scene is set, then the warm-up runs, and only then is the allocation counter
// created.
class HitCounter final : public Component {
public:
    static void describe(ClassBuilder<HitCounter>&) {}
    void onParticleCollision(SceneObject) override { ++hits; }
    int hits = 0;
};

// The ground plane y = 0 belonging to one object.
class GroundOf final : public ParticleCollisionScene {
public:
    explicit GroundOf(SceneObject ground)
        : ground_(ground), planes_({Plane{Vec3(0, 1, 0), 0.0f, 1, false}}) {}
    const ParticleCollisionWorld* collisionWorld() const override { return &planes_; }
    // There is a single plane, so whatever user value comes in, the object hit is the ground.
    SceneObject colliderObject(std::uint64_t) const override { return ground_; }

private:
    SceneObject ground_;
    PlaneWorld planes_;
};

TEST(ParticleSceneAllocation, SteadyStageAndSpritesAllocateNothing) {
    setLogToStderr(false);
    // The registry is shared by the whole process, so the type is added once even if the test runs
    // again.
    if (ComponentRegistry::global().find("ParticleTestHitCounter") == nullptr) {
        ComponentRegistry::global().add<HitCounter>("ParticleTestHitCounter");
    }
    Engine engine(ContentLibrary::empty());
    engine.setFixedFrameTime(true);
    installParticles(engine);
    Scene& scene = engine.scene();

    // Three hoses spraying the ground, built the way content builds: fields first, then hooks
    scene.beginBuild();
    const SceneObject ground = scene.createObject("Ground");
    HitCounter* counter =
        scene.addComponent<HitCounter>(ground, *ComponentRegistry::global().find("ParticleTestHitCounter"));
    std::vector<SceneObject> hoses;
    for (int i = 0; i < 3; ++i) {
        SceneObject hose = scene.createObject("Hose" + std::to_string(i));
        hose.setPosition(Vec3(static_cast<float>(i), 2.0f, 0.0f));
        auto* system =
            scene.addComponent<ParticleSystem>(hose, *ComponentRegistry::global().find("ParticleSystem"));
        system->settings = nlohmann::json::parse(R"({"startLifetime": [1, 2], "startSpeed": [1, 3],
            "gravityModifier": 1, "maxParticles": 200, "shape": {"kind": "sphere", "radius": 0.2},
            "emission": {"rateOverTime": 300}, "collision": {"enabled": true, "bounce": 0.4, "lifetimeLoss": 0.2}})");
        hoses.push_back(hose);
    }
    scene.endBuild();
    scene.runCreateHooks(ground);
    for (const SceneObject& hose : hoses) {
        scene.runCreateHooks(hose);
    }
    const GroundOf collisions(ground);
    ParticleSystems& systems = *engine.facility<ParticleSystems>();
    systems.setCollisionScene(&collisions);
    // At 60 frames a second this is 2 s, as long as the longest starting lifetime, so births,
    // deaths and hits have settled before counting starts.
    for (int frame = 0; frame < 120; ++frame) {
        engine.runFrame(0.0f);
    }

    RenderFrame frame;
    // Three hoses of at most 200 particles make at most 600 sprites, so the list never has to grow
    // during the measured part.
    frame.particles.reserve(600);
    const int hitsBefore = counter->hits;
    const AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) {
        systems.runStage(FrameStage::Particles);
        // The check relies on clear() keeping the reserved storage; giving it back would force a
        // new allocation on each round.
        frame.clear();
        systems.sprites().contribute(frame, CameraView{});
    }
    EXPECT_EQ(allocations.count(), 0);
    // This and the next check keep the test from passing on an idle scene, where allocating
    // nothing would prove nothing.
    EXPECT_GT(counter->hits - hitsBefore, 60) << "the run must keep hitting the ground";
    EXPECT_GT(frame.particles.size(), 300u) << "the run must keep the hoses full";
    setLogToStderr(true);
}

} // namespace
} // namespace sq::test
