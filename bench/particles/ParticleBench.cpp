// Five systems of 1,000 live particles each, falling and bouncing off a ground plane and the
// walls of a box room with collisions on: the cost of one frame's particle update, against a
// fake world of planes and against the same room in Bullet.
#include "platform/core/Random.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/scene/PhysicsParticleWorld.h"
#include "platform/physics/CollisionWorld.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// A box room, open at the top: the ground at y = 0 and four walls, each solid outside the room.
class RoomWorld : public sq::ParticleCollisionWorld {
public:
    bool segmentCast(sq::Vec3 from, sq::Vec3 to, bool, sq::ParticleHit& hit) const override {
        bool found = false;
        for (const Wall& wall : kWalls) {
            const float start = glm::dot(wall.normal, from) - wall.offset;
            const float end = glm::dot(wall.normal, to) - wall.offset;
            if (start < 0.0f || end > 0.0f || start == end) {
                continue;
            }
            const float fraction = start / (start - end);
            if (!found || fraction < hit.fraction) {
                hit = {from + (to - from) * fraction, wall.normal, fraction, wall.userValue};
                found = true;
            }
        }
        return found;
    }

private:
    struct Wall {
        sq::Vec3 normal;
        float offset;
        std::uint64_t userValue;
    };
    static constexpr Wall kWalls[] = {{{0, 1, 0}, 0.0f, 1},
                                      {{1, 0, 0}, -4.0f, 2},
                                      {{-1, 0, 0}, -4.0f, 3},
                                      {{0, 0, 1}, -4.0f, 4},
                                      {{0, 0, -1}, -4.0f, 5}};
};

sq::ParticleSettings benchSettings() {
    sq::ParticleSettings settings;
    const sq::Status status = sq::parseParticleSettings(nlohmann::json::parse(R"({
        "startLifetime": [8, 12], "startSpeed": [2, 5], "startSize": [0.05, 0.2], "gravityModifier": 1,
        "maxParticles": 1000, "simulationSpace": "world", "shape": {"kind": "cone", "angle": 35, "radius": 0.3},
        "colorOverLifetime": [{"t": 0, "color": "#FFFFFF"}, {"t": 1, "color": "#80C0FF00"}],
        "sizeOverLifetime": [{"t": 0, "value": 0.5}, {"t": 1, "value": 1.5}],
        "emission": {"rateOverTime": 500},
        "collision": {"enabled": true, "mode": "bounce", "bounce": 0.6, "dampen": 0.05, "lifetimeLoss": 0}
    })"),
                                                        settings);
    if (!status.ok()) {
        std::abort();
    }
    return settings;
}

// Five systems filled to 1,000 each, then one frame of all five per iteration.
void runFiveSystems(benchmark::State& state, const sq::ParticleSettings& settings,
                    const sq::ParticleCollisionWorld& world) {
    sq::Random::global().seed(99);
    std::vector<sq::ParticleSimulation> systems;
    std::vector<sq::EmitterPose> poses(5);
    for (int i = 0; i < 5; ++i) {
        systems.emplace_back(settings);
        poses[i].position = sq::Vec3(-3.0f + 1.5f * static_cast<float>(i), 1.0f, 0.0f);
        poses[i].rotation = glm::angleAxis(glm::radians(-60.0f), sq::Vec3(1, 0, 0)); // +z leaning up
        systems[i].play();
    }
    for (int frame = 0; frame < 240; ++frame) {
        for (int i = 0; i < 5; ++i) {
            systems[i].update(1.0f / 60.0f, poses[i], &world);
        }
    }
    std::size_t events = 0;
    int live = 0;
    for (auto _ : state) {
        live = 0;
        for (int i = 0; i < 5; ++i) {
            systems[i].update(1.0f / 60.0f, poses[i], &world);
            events += systems[i].collisionEvents().size();
            live += systems[i].particleCount();
        }
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(state.iterations() * live);
    state.counters["live"] = live;
    state.counters["events/frame"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}

// Argument 1: collisions on (the figure that matters); 0: the same systems with collision off,
// which leaves the cost of emission, ageing, motion and the lifetime curves alone.
void FiveSystemsOfThousand(benchmark::State& state) {
    sq::ParticleSettings settings = benchSettings();
    settings.collision.enabled = state.range(0) != 0;
    settings.gravityModifier =
        settings.collision.enabled ? 1.0f : 0.0f; // without a floor they would fall away
    runFiveSystems(state, settings, RoomWorld());
}
BENCHMARK(FiveSystemsOfThousand)->ArgName("collisions")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same room made of Bullet boxes in the physics layer's CollisionWorld: what the game pays.
void FiveSystemsOfThousandAgainstBullet(benchmark::State& state) {
    sq::CollisionWorld physics;
    const sq::Vec3 boxes[][2] = {{{0, -0.5f, 0}, {10, 1, 10}},
                                 {{4.5f, 2, 0}, {1, 6, 10}},
                                 {{-4.5f, 2, 0}, {1, 6, 10}},
                                 {{0, 2, 4.5f}, {10, 6, 1}},
                                 {{0, 2, -4.5f}, {10, 6, 1}}};
    std::uint64_t userValue = 1;
    for (const auto& box : boxes) {
        sq::ColliderId id;
        if (!physics.create({sq::BoxShape{sq::Vec3(0.0f), box[1]}, false, true, userValue++}, id).ok()) {
            std::abort();
        }
        physics.setPose(id, box[0], sq::kIdentity);
    }
    physics.step();
    runFiveSystems(state, benchSettings(), sq::PhysicsParticleWorld(physics));
}
BENCHMARK(FiveSystemsOfThousandAgainstBullet)->Unit(benchmark::kMicrosecond);

} // namespace
