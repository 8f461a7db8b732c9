// What the scene layer costs before any drawing: building the frame of 300 mesh renderers (each
// with a blob shadow) and one camera, headless.
#include "platform/core/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

#include <benchmark/benchmark.h>

namespace sq {
namespace {

// Fills a scene once with a camera and 300 renderers that name one material, then times the render
// stage alone, called directly on the system instead of through a whole engine frame. Nothing
// moves between iterations, so each builds from the same scene.
void BM_BuildSceneFrame(benchmark::State& state) {
    setLogToStderr(false);
    Engine engine(ContentLibrary::empty());
    installRender(engine, nullptr);
    RenderSystem& system = *engine.facility<RenderSystem>();
    const ComponentRegistry& registry = ComponentRegistry::global();
    Scene& scene = engine.scene();
    SceneObject eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    scene.addComponent<Camera>(eye, *registry.find("Camera"));
    (void)system.materials().library().create("Toy", MaterialKind::Lit, nullptr);
    for (int i = 0; i < 300; ++i) {
        SceneObject object = scene.createObject("Toy");
        // Rows of twenty, fifteen deep: object 47 stands at x 7, z 2.
        object.setPosition(Vec3(static_cast<float>(i % 20), 0.5f, static_cast<float>(i / 20)));
        auto* renderer = scene.addComponent<MeshRenderer>(object, *registry.find("MeshRenderer"));
        renderer->setMaterials({{"Toy"}});
        renderer->castShadow = true;
    }
    for (auto _ : state) {
        system.runStage(FrameStage::Render);
        // Keeps the optimiser from treating the built list as unused.
        benchmark::DoNotOptimize(system.frame().items.data());
    }
    // Read once from the frame the last iteration left, not summed over iterations.
    state.counters["items"] = static_cast<double>(system.frame().items.size());
    // The switch is global and outlives this function, so it is turned back on.
    setLogToStderr(true);
}

BENCHMARK(BM_BuildSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sq
