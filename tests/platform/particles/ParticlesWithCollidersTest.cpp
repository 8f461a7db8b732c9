// The whole way a particle hit travels in the game, with the real physics scene layer: the Tap in
// tests/content/particles/bath sprays down into the Tub, whose BoxCollider is in the PhysicsSystem's
// Bullet world; the PhysicsSystem makes itself the particles' collision scene, and the Tub's
// components hear each frame's hits with the Tap's object.
#include "platform/core/Log.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/physics/scene/InstallPhysics.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

class BathRecorder final : public Component {
public:
    static void describe(ClassBuilder<BathRecorder>&) {}
    void onParticleCollision(SceneObject system) override {
        std::vector<ParticleCollisionEvent> events;
        system.getComponent<ParticleSystem>()->collisionEvents(object(), events);
        for (const ParticleCollisionEvent& event : events) {
            points.push_back(event.point);
        }
        systems.push_back(system);
    }
    std::vector<SceneObject> systems;
    std::vector<Vec3> points;
};

TEST(ParticlesWithColliders, SprayIntoTheTubReachesTheTubsComponents) {
    setLogToStderr(false);
    if (ComponentRegistry::global().find("ParticleTestBathRecorder") == nullptr) {
        ComponentRegistry::global().add<BathRecorder>("ParticleTestBathRecorder");
    }
    Status status;
    auto content = ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/particles/bath", status);
    ASSERT_TRUE(status.ok()) << status.error;
    Engine engine(std::move(content));
    engine.setFixedFrameTime(true);
    installRender(engine, nullptr);
    installPhysics(engine);
    installParticles(engine);
    engine.loadScene(0);
    engine.applyPendingLoad();
    const SceneObject tub = engine.scene().findByName("Tub");
    const SceneObject tap = engine.scene().findByName("Tap");
    ASSERT_TRUE(tub.valid() && tap.valid());

    for (int frame = 0; frame < 60; ++frame) {
        engine.runFrame(0.0f);
    }
    const BathRecorder& recorder = *tub.getComponent<BathRecorder>();
    ASSERT_FALSE(recorder.systems.empty()) << "no hit reached the tub";
    for (const SceneObject& system : recorder.systems) {
        EXPECT_EQ(system, tap);
    }
    for (const Vec3& point : recorder.points) {
        EXPECT_NEAR(glm::distance(point, Vec3(1.0f, 0.0f, 0.5f)), 0.0f, 1e-3f)
            << "on the tub's top, below the tap";
    }
    // 20 a second falling 2 units at 5 per second (less the 0.05 radius): about 12 have landed.
    const int landed = static_cast<int>(recorder.points.size());
    EXPECT_NEAR(landed, 12, 1);
    EXPECT_EQ(tap.getComponent<ParticleSystem>()->particleCount() + landed, 20) << "killed where they landed";
    setLogToStderr(true);
}

} // namespace
} // namespace sq::test
