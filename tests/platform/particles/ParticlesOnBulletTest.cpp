// Particles of a scene against the physics layer's Bullet world, seen through PhysicsParticleWorld
// as the physics scene layer does: a hit on a collider reaches the collider's object, by way of
// the collider's user value.
#include "platform/core/Log.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/particles/scene/ParticleCollisionScene.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/particles/scene/ParticleSystems.h"
#include "platform/particles/scene/PhysicsParticleWorld.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>
#include <unordered_map>

namespace sq::test {
namespace {

// Stands for the physics scene layer's collider component: it hears particle hits.
class TubCollider final : public Component {
public:
    static void describe(ClassBuilder<TubCollider>&) {}
    void onParticleCollision(SceneObject system) override { hitBy.push_back(system); }
    std::vector<SceneObject> hitBy;
};

// Stands for the physics scene layer's facility: a Bullet world whose colliders' user values
// lead back to their components.
class FakePhysics final : public ParticleCollisionScene {
public:
    const ParticleCollisionWorld* collisionWorld() const override { return &particleWorld_; }
    SceneObject colliderObject(std::uint64_t userValue) const override {
        const auto it = colliders_.find(userValue);
        return it == colliders_.end() ? SceneObject() : it->second->object();
    }
    void addBox(TubCollider& collider, std::uint64_t userValue, Vec3 center, Vec3 size) {
        ColliderId id;
        ASSERT_TRUE(world_.create({BoxShape{Vec3(0.0f), size}, false, true, userValue}, id).ok());
        world_.setPose(id, center, kIdentity);
        colliders_[userValue] = &collider;
    }

private:
    CollisionWorld world_;
    PhysicsParticleWorld particleWorld_{world_};
    std::unordered_map<std::uint64_t, TubCollider*> colliders_;
};

TEST(ParticlesOnBullet, HitOnABoxReachesTheCollidersObject) {
    setLogToStderr(false);
    ComponentRegistry& registry = ComponentRegistry::global();
    if (registry.find("ParticleTestTubCollider") == nullptr) {
        registry.add<TubCollider>("ParticleTestTubCollider");
    }
    Engine engine(ContentLibrary::empty());
    engine.setFixedFrameTime(true);
    installParticles(engine);
    Scene& scene = engine.scene();

    scene.beginBuild();
    const SceneObject tub = scene.createObject("Tub");
    TubCollider* collider = scene.addComponent<TubCollider>(tub, *registry.find("ParticleTestTubCollider"));
    SceneObject tap = scene.createObject("Tap");
    tap.setPosition(Vec3(0.5f, 3.0f, 0.0f));
    tap.setEulerAngles(Vec3(90.0f, 0.0f, 0.0f)); // +z points down
    auto* water = scene.addComponent<ParticleSystem>(tap, *registry.find("ParticleSystem"));
    water->settings = nlohmann::json::parse(R"({"simulationSpace": "world", "startSpeed": 10, "startSize": 0,
        "shape": {"kind": "cone", "angle": 0, "radius": 0}, "emission": {"rateOverTime": 0,
        "bursts": [{"time": 0, "count": 3}]}, "collision": {"enabled": true, "mode": "kill"}})");
    scene.endBuild();
    scene.runCreateHooks(tub);
    scene.runCreateHooks(tap);

    FakePhysics physics;
    physics.addBox(*collider, 9, Vec3(0.0f, 0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f)); // top face at y = 1
    engine.facility<ParticleSystems>()->setCollisionScene(&physics);

    std::vector<ParticleCollisionEvent> events;
    for (int frame = 0; frame < 30 && events.empty(); ++frame) {
        engine.runFrame(0.0f);
        water->collisionEvents(tub, events);
    }
    ASSERT_EQ(events.size(), 3u) << "the three particles of the burst land together";
    for (const ParticleCollisionEvent& event : events) {
        EXPECT_EQ(event.colliderUserValue, 9u);
        EXPECT_NEAR(glm::distance(event.point, Vec3(0.5f, 1.0f, 0.0f)), 0.0f, 1e-3f);
    }
    ASSERT_EQ(collider->hitBy.size(), 1u) << "one call for the frame, however many particles";
    EXPECT_EQ(collider->hitBy[0], tap);
    EXPECT_EQ(water->particleCount(), 0);
    setLogToStderr(true);
}

} // namespace
} // namespace sq::test
