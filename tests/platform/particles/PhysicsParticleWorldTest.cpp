// Particles against the physics layer's Bullet world through PhysicsParticleWorld: the hit comes
// back where the particle met the box, with the collider's user value; triggers only on request.
#include "platform/particles/scene/PhysicsParticleWorld.h"

#include "platform/particles/ParticleSimulation.h"
#include "platform/physics/CollisionWorld.h"
#include "tests/platform/particles/ParticleTestSupport.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

// Drops one particle onto a Bullet box and checks the hit that comes back, once with a solid box
// and once with a trigger. The bool parameter goes into the box's creation and later picks the
// expected outcome. Each update passes the adapter to the simulation, and the events of all frames
// are gathered before checking.
class PhysicsParticleWorldTest : public ::testing::TestWithParam<bool> {};

TEST_P(PhysicsParticleWorldTest, ParticleLandsOnTheBoxTop) {
    const bool trigger = GetParam();
    CollisionWorld physics;
    ColliderId ground;
    ASSERT_TRUE(
        physics.create({BoxShape{Vec3(0.0f), Vec3(10.0f, 1.0f, 10.0f)}, trigger, true, 77}, ground).ok());
    ASSERT_TRUE(physics.setPose(ground, Vec3(0.0f, -0.5f, 0.0f), kIdentity)); // top face at y = 0
    const PhysicsParticleWorld world(physics);

    // Zero startSize leaves no radius to hold the particle off the surface, so the hit lies on the
    // face itself.
    ParticleSimulation simulation(settingsFrom(R"({"simulationSpace": "world", "startLifetime": 10,
        "startSpeed": 6, "startSize": 0, "shape": {"kind": "cone", "angle": 0, "radius": 0},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]},
        "collision": {"enabled": true, "mode": "kill"}})"));
    EmitterPose pose;
    pose.position = Vec3(1.0f, 3.0f, 2.0f);
    pose.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(1.0f, 0.0f, 0.0f)); // +z points down
    simulation.play();
    std::vector<ParticleCollisionEvent> events;
    // Falling 3 units at 6 per second takes 0.5 s, about 30 frames, so 60 leave ample margin.
    for (int frame = 0; frame < 60; ++frame) {
        simulation.update(1.0f / 60.0f, pose, &world);
        // Gathered after each update; a list that kept old events would be added again every frame
        // and break the count of one.
        events.insert(events.end(), simulation.collisionEvents().begin(), simulation.collisionEvents().end());
    }
    if (trigger) {
        EXPECT_TRUE(events.empty()) << "a trigger box lets particles through by default";
        return;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].colliderUserValue, 77u);
    EXPECT_NEAR(glm::distance(events[0].point, Vec3(1.0f, 0.0f, 2.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(events[0].normal, Vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
    // With a 10 s lifetime the particle cannot have aged out within one second, so the kill mode
    // removed it.
    EXPECT_EQ(simulation.particleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Particles, PhysicsParticleWorldTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Trigger" : "Solid"; });

} // namespace
} // namespace sq::test
