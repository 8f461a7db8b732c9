// Physics through the scene layer: a step of 500 trigger spheres that all move every step (poses
// pushed from their objects, contacts delivered to a component on each), and a whole idle frame of
// a 1,000-object scene with 200 static box colliders, a fifth of them triggers (against the same
// scene without colliders).
#include "platform/particles/scene/InstallParticles.h"
#include "platform/physics/scene/BoxCollider.h"
#include "platform/physics/scene/InstallPhysics.h"
#include "platform/physics/scene/PhysicsSystem.h"
#include "platform/physics/scene/SphereCollider.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace sq {
namespace {

// Counts the trigger calls it gets, so delivery has a receiver
class Counter : public Component {
public:
    static void describe(ClassBuilder<Counter>&) {}
    void onTriggerEnter(Collider&) override { ++calls; }
    void onTriggerStay(Collider&) override { ++calls; }
    void onTriggerExit(Collider&) override { ++calls; }
    long calls = 0;
};

const ComponentClass& registered(const char* name) {
    registerPhysicsComponents();
    if (ComponentRegistry::global().find("Counter") == nullptr) {
        ComponentRegistry::global().add<Counter>("Counter");
    }
    return *ComponentRegistry::global().find(name);
}

// Physics alone, or with the renderer (headless) and particles around it as the game has them
std::unique_ptr<Engine> physicsEngine(bool withModules = false) {
    auto engine = std::make_unique<Engine>(ContentLibrary::empty());
    engine->setFixedFrameTime(true);
    if (withModules) {
        installRender(*engine, nullptr);
    }
    installPhysics(*engine);
    if (withModules) {
        installParticles(*engine);
    }
    return engine;
}

// A fixed scatter over a cube of edge `span` metres, the same every run
Vec3 scatter(int i, float span) {
    const auto hash = [](std::uint32_t v) {
        v ^= v >> 16;
        v *= 0x7feb352du;
        v ^= v >> 15;
        v *= 0x846ca68bu;
        v ^= v >> 16;
        return static_cast<float>(v >> 8) / 16777216.0f;
    };
    const auto u = static_cast<std::uint32_t>(i);
    return (Vec3(hash(3 * u + 1), hash(3 * u + 2), hash(3 * u + 3)) - Vec3(0.5f)) * span;
}

// The argument is the cube's edge: 20 m is crowded, 60 m sparse
void BM_Step500MovingTriggers(benchmark::State& state) {
    const int count = 500;
    const auto span = static_cast<float>(state.range(0));
    const auto engine = physicsEngine();
    Scene& scene = engine->scene();
    PhysicsSystem& physics = *engine->facility<PhysicsSystem>();
    std::vector<SceneObject> objects;
    std::vector<Vec3> bases;
    Counter* counter = nullptr;
    for (int i = 0; i < count; ++i) {
        SceneObject object = scene.createObject("Trigger");
        object.setActive(false);
        auto* sphere = scene.addComponent<SphereCollider>(object, registered("SphereCollider"));
        sphere->radius = 0.5f;
        sphere->setTrigger(true);
        counter = scene.addComponent<Counter>(object, registered("Counter"));
        object.setActive(true);
        objects.push_back(object);
        bases.push_back(scatter(i, span));
    }
    float t = 0.0f;
    std::size_t events = 0;
    for (auto _ : state) {
        t += GameTime::kFixedStep;
        for (int i = 0; i < count; ++i) {
            const float phase = t + 0.37f * static_cast<float>(i);
            objects[static_cast<std::size_t>(i)].setPosition(
                bases[static_cast<std::size_t>(i)] + 1.5f * Vec3(std::cos(phase), std::sin(phase), 0.0f));
        }
        physics.runStage(FrameStage::Physics);
        events += physics.world().events().size();
    }
    state.counters["events_per_step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(counter->calls);
}
BENCHMARK(BM_Step500MovingTriggers)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

// Arguments: the number of colliders, and 1 for the renderer and particles installed too
void BM_IdleFrame(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    const auto engine = physicsEngine(state.range(1) != 0);
    Scene& scene = engine->scene();
    for (int i = 0; i < 1000; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "Object%04d", i);
        SceneObject object = scene.createObject(name);
        object.setPosition(Vec3(static_cast<float>(i % 40) * 2.0f, 0.0f, static_cast<float>(i / 40) * 2.0f));
        if (i % 5 == 0 && i / 5 < colliders) {
            object.setActive(false);
            auto* box = scene.addComponent<BoxCollider>(object, registered("BoxCollider"));
            box->setTrigger(i % 25 == 0);
            object.setActive(true);
        }
    }
    engine->runFrame(0.0f);
    for (auto _ : state) {
        engine->runFrame(0.0f);
    }
}
BENCHMARK(BM_IdleFrame)
    ->Args({0, 0})
    ->Args({200, 0})
    ->Args({0, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sq
