// Frame cost offscreen (Mesa llvmpipe on CI machines, so absolute figures are a CPU rasteriser's):
// at 1280x720 a full frame of 300 lit objects, two particle systems of 1,000 sprites each and 50
// interface quads, against a frame that only clears and presents; in a 540x960 window a heap of
// 880 soft round dots of foam, as a surface being washed shows, seen by the screen's camera and by
// a mirror's camera whose glass they stand before.
// Time is milliseconds per frame, waiting for the GPU to finish each one; draw_calls is per frame.
// Run: SDL_VIDEODRIVER=offscreen build/<dir>/bench/render/render_bench
#include "platform/core/Euler.h"
#include "platform/render/gles/GlesRenderer.h"
#include "platform/render/sdl/SdlWindow.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace sq {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Setup {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<RenderAssets> assets;
    std::unique_ptr<GlesRenderer> renderer;
    std::string error;
};

Setup open(int width = kWidth, int height = kHeight) {
    Setup setup;
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    if (Status status = SdlWindow::open(settings, &setup.window); !status.ok()) {
        setup.error = status.error;
        return setup;
    }
    setup.assets = std::make_unique<RenderAssets>();
    if (Status status = GlesRenderer::create(*setup.assets, &setup.renderer); !status.ok()) {
        setup.error = status.error;
    }
    return setup;
}

CameraPass camera() {
    CameraPass pass;
    pass.camera.position = Vec3(0, 6, -10);
    pass.camera.rotation = quatFromEuler(Vec3(30, 0, 0));
    pass.camera.viewport = {0, 0, kWidth, kHeight};
    return pass;
}

// 300 objects over 6 meshes and 5 materials, two fountains of sprites, a 5x10 grid of buttons.
void fillFullFrame(RenderAssets& assets, RenderFrame& frame) {
    const char* meshes[] = {"box", "sphere", "cylinder", "capsule", "roundedBox", "torus"};
    const Color palette[] = {{1.0f, 0.48f, 0.42f, 1},
                             {0.43f, 0.83f, 0.7f, 1},
                             {1.0f, 0.79f, 0.29f, 1},
                             {0.71f, 0.61f, 0.95f, 1},
                             {0.31f, 0.64f, 0.88f, 1}};
    MaterialHandle materials[5];
    for (int m = 0; m < 5; ++m) {
        std::string name = "toy";
        name.push_back(static_cast<char>('0' + m));
        (void)assets.materials.create(std::move(name), MaterialKind::Lit, &materials[m]);
        assets.materials.get(materials[m])->setColor("_Color", palette[m]);
    }
    frame.cameras.push_back(camera());
    for (int i = 0; i < 300; ++i) {
        const Vec3 position(static_cast<float>(i % 20) - 9.5f, 0.0f, static_cast<float>(i / 20) * 1.2f);
        const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), position), Vec3(0.8f));
        frame.items.push_back({assets.meshes.find(meshes[i % 6]), model, materials[i % 5]});
        frame.shadows.push_back({Vec3(position.x, -0.4f, position.z), 0.45f, 0.3f});
    }
    for (int system = 0; system < 2; ++system) {
        for (int p = 0; p < 1000; ++p) {
            const float angle = static_cast<float>(p) * 0.37f;
            const float radius = 0.2f + static_cast<float>(p % 50) * 0.04f;
            const Vec3 position(system * 6.0f - 3.0f + radius * std::cos(angle),
                                1.0f + static_cast<float>(p % 40) * 0.08f, 4.0f + radius * std::sin(angle));
            frame.particles.push_back({position, 0.15f, Color{1, 1, 1, 0.8f}, TextureHandle{}});
        }
    }
    for (int q = 0; q < 50; ++q) {
        InterfaceQuad quad;
        quad.center =
            Vec2(100.0f + static_cast<float>(q % 10) * 120.0f, 100.0f + static_cast<float>(q / 10) * 120.0f);
        quad.size = Vec2(100, 60);
        quad.color = Color{0.18f, 0.2f, 0.25f, 0.9f};
        frame.interfaceQuads.push_back(quad);
    }
}

void runFrames(benchmark::State& state, Setup& setup, const RenderFrame& frame, int width = kWidth,
               int height = kHeight) {
    for (auto _ : state) {
        setup.renderer->render(frame, width, height);
        setup.window->swap();
        setup.renderer->finish();
    }
    state.counters["draw_calls"] = setup.renderer->stats().drawCalls;
}

void BM_FullFrame(benchmark::State& state) {
    Setup setup = open();
    if (!setup.error.empty()) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    RenderFrame frame;
    fillFullFrame(*setup.assets, frame);
    runFrames(state, setup, frame);
}

void BM_ClearAndPresent(benchmark::State& state) {
    Setup setup = open();
    if (!setup.error.empty()) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    RenderFrame frame;
    frame.cameras.push_back(camera());
    runFrames(state, setup, frame);
}

// The foam: dots 0.09 to 0.15 wide heaped within half a unit of a glass 3 units before the screen's
// camera (about 20 to 35 pixels across), the mirror's camera just behind the glass looking back.
void BM_FoamFrame(benchmark::State& state) {
    constexpr int kFoamWidth = 540, kFoamHeight = 960;
    Setup setup = open(kFoamWidth, kFoamHeight);
    if (!setup.error.empty()) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    TextureHandle mirror;
    (void)setup.assets->textures.createRenderTarget(256, 256, &mirror);
    MaterialHandle glass, wall;
    (void)setup.assets->materials.create("glass", MaterialKind::Unlit, &glass);
    setup.assets->materials.get(glass)->setTexture("_MainTex", mirror);
    (void)setup.assets->materials.create("wall", MaterialKind::Lit, &wall);
    RenderFrame frame;
    CameraPass screen;
    screen.camera.position = Vec3(0, 0, -3);
    screen.camera.viewport = {0, 0, kFoamWidth, kFoamHeight};
    CameraPass mirrored;
    mirrored.camera.position = Vec3(0, 0, 0.05f);
    mirrored.camera.rotation = quatFromEuler(Vec3(0, 180, 0));
    mirrored.target = mirror;
    frame.cameras = {mirrored, screen};
    frame.items.push_back(
        {setup.assets->meshes.find("box"), glm::scale(Mat4(1.0f), Vec3(2.4f, 2.4f, 0.05f)), glass});
    frame.items.push_back({setup.assets->meshes.find("box"),
                           glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0, -6)), Vec3(8, 8, 0.2f)), wall});
    for (int p = 0; p < 880; ++p) {
        const float angle = static_cast<float>(p) * 2.39996f; // the golden angle: an even heap
        const float radius = 0.5f * std::sqrt(static_cast<float>(p) / 880.0f);
        const Vec3 position(radius * std::cos(angle), radius * std::sin(angle) - 0.2f,
                            -0.1f - 0.002f * static_cast<float>(p % 20));
        const float size = 0.09f + 0.06f * static_cast<float>(p % 7) / 6.0f;
        frame.particles.push_back({position, size, Color{1, 1, 1, 0.85f}, TextureHandle{}});
    }
    runFrames(state, setup, frame, kFoamWidth, kFoamHeight);
}

BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FoamFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace sq
