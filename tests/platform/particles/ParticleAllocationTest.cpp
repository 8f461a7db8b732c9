// Once playing, an update allocates nothing: not for births, deaths, bounces nor events.
#include "tests/platform/particles/ParticleTestSupport.h"
#include "tests/platform/particles/PlaneWorld.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sq::test {
namespace {

TEST(ParticleAllocation, UpdateAllocatesNothingAfterPlay) {
    // A full system bouncing off the ground and a wall, with births, deaths and events each frame.
    const PlaneWorld world({Plane{Vec3(0, 1, 0), 0.0f, 1, false}, Plane{Vec3(-1, 0, 0), -3.0f, 2, false}});
    ParticleSimulation simulation(settingsFrom(
        R"({"startLifetime": [0.5, 1.5], "startSpeed": [2, 6], "gravityModifier": 1, "maxParticles": 300,
            "simulationSpace": "world", "shape": {"kind": "sphere", "radius": 0.5},
            "colorOverLifetime": [{"t": 0, "color": "#FFFFFF"}, {"t": 1, "color": "#FFFFFF00"}],
            "emission": {"rateOverTime": 400, "bursts": [{"time": 0.2, "count": 50}]}, "duration": 0.5,
            "collision": {"enabled": true, "mode": "bounce", "dampen": 0.1, "lifetimeLoss": 0.1}})"));
    simulation.play();
    EmitterPose pose;
    pose.position = Vec3(0.0f, 1.0f, 0.0f);

    const AllocationCounter allocations;
    std::size_t events = 0;
    int mostAlive = 0;
    for (int frame = 0; frame < 240; ++frame) {
        pose.position.x = 0.01f * static_cast<float>(frame);
        simulation.update(1.0f / 60.0f, pose, &world);
        events += simulation.collisionEvents().size();
        mostAlive = std::max(mostAlive, simulation.particleCount());
    }
    const long during = allocations.count();
    EXPECT_EQ(during, 0);
    EXPECT_GT(events, 0u) << "the run must exercise collisions";
    EXPECT_EQ(mostAlive, 300) << "the run must fill the system";
}

} // namespace
} // namespace sq::test
