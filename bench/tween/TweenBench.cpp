// One frame of a busy scene: 1,000 components that each, every frame, find the controller by tag
// and the machine by name and make one tween request. Most requests repeat the shake already
// running on their object (dropped by the rule); one component in 50 asks for a move whose target
// changes every frame, so it takes over. Argument 0 runs the same frame with the finds only, to
// show what the tween requests and the running shakes add. The allocs/frame counter counts operator new calls
// inside the timed frames (the whole frame, engine included).
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace sq {
namespace {

constexpr int kComponents = 1000;
constexpr int kMoverEvery = 50;

class Trembler : public Component {
public:
    static void describe(ClassBuilder<Trembler>&) {}
    static const ComponentClass& componentClass() {
        static const ComponentClass& registered = ComponentRegistry::global().add<Trembler>("BenchTrembler");
        return registered;
    }
    bool requests = true;
    bool mover = false;
    SceneObject foundController;
    SceneObject foundMachine;

    void start() override { tweens_ = engine().facility<Tweens>(); }
    void update() override {
        foundController = scene().findWithTag("GameController");
        foundMachine = scene().findByName("Machine");
        if (!requests) {
            return;
        }
        if (mover) {
            const float x = static_cast<float>(engine().time().frameCount % 7);
            tweens_->moveX(object(), x, 0.5f).ease(Ease::InOutQuad).onComplete(foundController, "AddClick");
        } else {
            tweens_->shakePosition(object(), Vec3(0.02f, 0.02f, 0.0f), 0.5f);
        }
    }

private:
    Tweens* tweens_ = nullptr;
};

void BM_FrameWithTweenRequests(benchmark::State& state) {
    Engine engine(ContentLibrary::empty());
    engine.setFixedFrameTime(true);
    Tweens::install(engine);
    Scene& scene = engine.scene();
    scene.createObject("Controller").setTag("GameController");
    scene.createObject("Machine");
    for (int i = 0; i < kComponents; ++i) {
        SceneObject piece = scene.createObject("Pipe");
        piece.setTag("Pipe");
        piece.setPosition(Vec3(static_cast<float>(i % 40) * 0.1f, static_cast<float>(i / 40) * 0.1f, 0.0f));
        auto* trembler = scene.addComponent<Trembler>(piece, Trembler::componentClass());
        trembler->requests = state.range(0) != 0;
        trembler->mover = i % kMoverEvery == 0;
    }
    // Warm-up: the pools grow to this scene's needs and every shake has restarted at least once.
    for (int i = 0; i < 120; ++i) {
        engine.runFrame(0.0f);
    }

    const AllocationCounter allocations;
    long frames = 0;
    for (auto _ : state) {
        engine.runFrame(0.0f);
        ++frames;
    }
    const Tweens& tweens = *engine.facility<Tweens>();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.count()) / static_cast<double>(frames));
    state.counters["running"] = static_cast<double>(tweens.runningCount());
    state.counters["requests/frame"] = state.range(0) != 0 ? kComponents : 0;
}
BENCHMARK(BM_FrameWithTweenRequests)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sq
