// Once playing, an update allocates nothing: not for births, deaths, bounces nor events.
// This file replaces the global operator new of the test program to count allocations.
#include "tests/platform/particles/ParticleTestSupport.h"
#include "tests/platform/particles/PlaneWorld.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<long> allocations{0};

void* countedAllocation(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* countedAllocationOrThrow(std::size_t size) {
    if (void* memory = countedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace

// Every unaligned form, so that no allocation escapes the count and every pair matches.
void* operator new(std::size_t size) {
    return countedAllocationOrThrow(size);
}
void* operator new[](std::size_t size) {
    return countedAllocationOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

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

    const long before = allocations.load();
    std::size_t events = 0;
    int mostAlive = 0;
    for (int frame = 0; frame < 240; ++frame) {
        pose.position.x = 0.01f * static_cast<float>(frame);
        simulation.update(1.0f / 60.0f, pose, &world);
        events += simulation.collisionEvents().size();
        mostAlive = std::max(mostAlive, simulation.particleCount());
    }
    const long during = allocations.load() - before;
    EXPECT_EQ(during, 0);
    EXPECT_GT(events, 0u) << "the run must exercise collisions";
    EXPECT_EQ(mostAlive, 300) << "the run must fill the system";
}

} // namespace
} // namespace sq::test
