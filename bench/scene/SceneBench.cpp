// Lookups by name and tag are called every frame by the game: their cost must not grow with the
// scene (at most 1.2x from 10 to 100,000 objects). And the cost of an idle frame of 1,000 objects.
//
//   cmake -S . -B build/services-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/services-release --target scene_bench
//   build/services-release/bench/scene/scene_bench
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace sq {
namespace {

class Idle : public Component {
public:
    static void describe(ClassBuilder<Idle>&) {}
    void update() override { ++frames; }
    int frames = 0;
};

const ComponentClass& idleClass() {
    static const ComponentClass& registered = ComponentRegistry::global().add<Idle>("Idle");
    return registered;
}

// N objects named "Object<i>" (six digits, so every name hashes at the same cost), a tenth of them
// tagged "Crate"; one "Player" in the middle
std::string objectName(int index) {
    char name[24];
    std::snprintf(name, sizeof name, "Object%06d", index);
    return name;
}

std::unique_ptr<Engine> sceneOf(int count, bool withComponents) {
    auto engine = std::make_unique<Engine>(ContentLibrary::empty());
    engine->setFixedFrameTime(true);
    Scene& scene = engine->scene();
    for (int i = 0; i < count; ++i) {
        SceneObject object = scene.createObject(objectName(i));
        object.setTag(i == count / 2 ? "Player" : i % 10 == 0 ? "Crate" : "Untagged");
        if (withComponents) {
            scene.addComponent(object, idleClass());
        }
    }
    return engine;
}

void BM_FindByName(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto engine = sceneOf(count, false);
    const std::string name = objectName(count / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->scene().findByName(name));
    }
}
BENCHMARK(BM_FindByName)->Arg(10)->Arg(1000)->Arg(100000);

void BM_FindWithTag(benchmark::State& state) {
    const auto engine = sceneOf(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->scene().findWithTag("Player"));
    }
}
BENCHMARK(BM_FindWithTag)->Arg(10)->Arg(1000)->Arg(100000);

void BM_FindAllWithTag(benchmark::State& state) {
    const auto engine = sceneOf(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->scene().findAllWithTag("Crate").size());
    }
}
BENCHMARK(BM_FindAllWithTag)->Arg(10)->Arg(1000)->Arg(100000);

void BM_IdleFrame(benchmark::State& state) {
    const auto engine = sceneOf(static_cast<int>(state.range(0)), true);
    engine->runFrame(0.0f); // the start calls
    for (auto _ : state) {
        engine->runFrame(0.0f);
    }
}
BENCHMARK(BM_IdleFrame)->Arg(1000);

// Replacing a big scene: every object goes at once
void BM_ClearScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = sceneOf(static_cast<int>(state.range(0)), false);
        state.ResumeTiming();
        engine->scene().clear();
    }
}
BENCHMARK(BM_ClearScene)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sq
