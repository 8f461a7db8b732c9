// The physics step of a busy scene: 500 trigger colliders (spheres, boxes, capsules) drifting through
// a cube among 50 still solids, every trigger given a new pose before each step, as the scene layer
// does. The argument is the cube's edge in metres: 20 m is crowded (about 180 contacts a step), 60 m
// sparse (a handful). Also the cost of one tap ray through the crowded scene.
#include "platform/physics/CollisionWorld.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace sq {
namespace {

constexpr int kTriggers = 500;
constexpr int kSolids = 50;

struct Mover {
    ColliderId id;
    Vec3 home;
    Vec3 phase;
};

ColliderShape shapeFor(int i) {
    switch (i % 3) {
    case 0:
        return SphereShape{{}, 0.5f};
    case 1:
        return BoxShape{{}, {0.8f, 0.6f, 1.0f}};
    default:
        return CapsuleShape{{}, 0.3f, 1.4f, i % 2 == 0 ? 1 : 2};
    }
}

// A fixed pseudo-random spread over [-halfSpan, halfSpan], so every run builds the same scene.
Vec3 spread(int i, float halfSpan) {
    const auto wave = [i, halfSpan](float frequency) {
        return halfSpan * std::sin(static_cast<float>(i) * frequency);
    };
    return {wave(12.9898f), wave(78.233f), wave(37.719f)};
}

struct Scene {
    CollisionWorld world;
    std::vector<Mover> movers;
    float time = 0.0f;

    explicit Scene(float halfSpan) {
        for (int i = 0; i < kSolids; ++i) {
            ColliderId id;
            world.create({BoxShape{{}, Vec3{2.0f}}, false, true, 0}, id);
            world.setPose(id, spread(1000 + i, halfSpan), kIdentity);
        }
        for (int i = 0; i < kTriggers; ++i) {
            Mover mover;
            world.create({shapeFor(i), true, true, static_cast<std::uint64_t>(i)}, mover.id);
            mover.home = spread(i, halfSpan);
            mover.phase = spread(2000 + i, 1.0f) * 3.0f;
            movers.push_back(mover);
        }
    }

    // One fixed step of 0.02 s: every trigger drifts and turns, then contacts are detected.
    void step() {
        time += 0.02f;
        for (const Mover& mover : movers) {
            const Vec3 offset{std::sin(time + mover.phase.x), std::sin(0.7f * time + mover.phase.y),
                              std::cos(1.3f * time + mover.phase.z)};
            const Quat turn = glm::angleAxis(time + mover.phase.x, glm::normalize(Vec3{1.0f, 2.0f, 3.0f}));
            world.setPose(mover.id, mover.home + offset * 1.5f, turn);
        }
        world.step();
    }
};

void BM_StepWith500MovingTriggers(benchmark::State& state) {
    Scene scene(static_cast<float>(state.range(0)) * 0.5f);
    for (int warmUp = 0; warmUp < 100; ++warmUp)
        scene.step();
    std::size_t events = 0;
    for (auto _ : state) {
        scene.step();
        events += scene.world.events().size();
    }
    state.counters["events_per_step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepWith500MovingTriggers)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_RaycastThrough550Colliders(benchmark::State& state) {
    Scene scene(10.0f);
    scene.step();
    int i = 0;
    for (auto _ : state) {
        const Vec3 origin{-15.0f, spread(i, 10.0f).y, spread(i + 7, 10.0f).z};
        benchmark::DoNotOptimize(scene.world.raycast(origin, {1.0f, 0.0f, 0.0f}));
        i = (i + 1) % 997;
    }
}
BENCHMARK(BM_RaycastThrough550Colliders)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sq
