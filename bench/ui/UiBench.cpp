// The interface's costs: a steady frame of a busy screen (which must not allocate), laying a
// label out again when its text changes, and the load-time work of painting pictures and baking
// the font atlas.
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/ui/PictureRasterizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/scene/Button.h"
#include "platform/ui/scene/Image.h"
#include "platform/ui/scene/InstallUi.h"
#include "platform/ui/scene/Label.h"
#include "platform/ui/scene/UIRect.h"
#include "platform/ui/scene/UISystem.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sq;

// Built once before main runs and shared by the three benchmarks that need a font;
// SQUEAKY_SOURCE_DIR has to be a string macro naming the source tree.
const std::string kFont = std::string(SQUEAKY_SOURCE_DIR) + "/content/fonts/DejaVuSans-Bold.ttf.gz";

void countAllocations(benchmark::State& state, const AllocationCounter& allocations) {
    // kAvgIterations divides the total by the iteration count: 5000 allocations over 1000
    // iterations report 5, and a loop that allocates nothing reports 0.
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}

// className serves as both the object's name and the component to add. The find() results are
// dereferenced directly, so the class must be registered by then, which is why the installs run
// before the first call. Callers cast the returned component to the class they named.
Component* addElement(Scene& scene, SceneObject parent, const char* className, Vec2 size, Vec2 position) {
    SceneObject object = scene.createObject(className, parent);
    object.setLocalPosition({position.x, position.y, 0.0f});
    auto* rect = scene.addComponent<UIRect>(object, *ComponentRegistry::global().find("UIRect"));
    rect->size = size;
    // Comes after size and the local position are set, so the rectangle is placed with both.
    rect->place();
    return scene.addComponent(object, *ComponentRegistry::global().find(className));
}

// A level screen: a title, a score, and a popup of twelve labelled buttons
void BM_InterfaceFrame(benchmark::State& state) {
    Engine engine(ContentLibrary::empty());
    engine.setFixedFrameTime(true);
    installRender(engine, nullptr);
    installUi(engine);
    Scene& scene = engine.scene();
    const SceneObject canvas = scene.createObject("Hud");
    scene.addComponent(canvas, *ComponentRegistry::global().find("Canvas"));
    static_cast<Label*>(addElement(scene, canvas, "Label", {800, 120}, {0, 860}))->setText("LEVEL 12");
    static_cast<Label*>(addElement(scene, canvas, "Label", {400, 80}, {0, 760}))->setText("SCORE 4200");
    for (int i = 0; i < 12; ++i) {
        // Three columns 300 apart and four rows 160 apart, using integer division for the row.
        // Button 7 is column 1, row 2, which gives (0, 20).
        const Vec2 at{static_cast<float>(i % 3) * 300.0f - 300.0f,
                      static_cast<float>(i / 3) * 160.0f - 300.0f};
        Component* image = addElement(scene, canvas, "Image", {260, 120}, at);
        scene.addComponent(image->object(), *ComponentRegistry::global().find("Button"));
        // The label is a child of the image's object, so its (0, 0) is relative to the button and
        // not to the canvas.
        static_cast<Label*>(addElement(scene, image->object(), "Label", {240, 100}, {0, 0}))->setText("PLAY");
    }
    UISystem& ui = *engine.facility<UISystem>();
    RenderFrame frame;
    // Three full frames run before counting, so that first-use work and the growth of the reused
    // frame's buffers stay out of the result.
    for (int warm = 0; warm < 3; ++warm) {
        engine.runFrame(0.0f);
        frame.clear();
        ui.contribute(frame, CameraView{});
    }
    // Created after the warm-up and right before the loop; set-up code placed below it would be
    // counted as part of a steady frame.
    const AllocationCounter allocations;
    for (auto _ : state) {
        frame.clear();
        // Only the interface's contribution is timed; runFrame is not called in the loop.
        ui.contribute(frame, CameraView{});
        benchmark::DoNotOptimize(frame.interfaceQuads.data());
    }
    countAllocations(state, allocations);
    state.counters["quads"] = static_cast<double>(frame.interfaceQuads.size());
}
BENCHMARK(BM_InterfaceFrame);

// A score label whose text changes every frame
void BM_LabelRelayout(benchmark::State& state) {
    Font font;
    FontAtlas atlas;
    // The || stops at a failed load, so the atlas is never built from a font that did not load.
    if (!font.load(kFont).ok() ||
        !atlas.build(font, {.pixelSize = 80.0f, .outlineWidth = 6.0f, .width = 2048}).ok()) {
        state.SkipWithError("the DejaVu font is missing; install fonts-dejavu-core");
        return;
    }
    TextLayout layout;
    TextStyle style;
    style.outline = true;
    const char* texts[] = {"SCORE 4200", "SCORE 4210"};
    // Both texts are laid out once before counting starts, so neither is new to the layout in the
    // loop.
    layout.update(atlas, texts[0], {600, 120}, style);
    layout.update(atlas, texts[1], {600, 120}, style);
    // The last warm-up text was texts[1], so starting at 0 makes even the first timed update a
    // change of text; the ^= then alternates 0, 1, 0, 1.
    int next = 0;
    const AllocationCounter allocations;
    for (auto _ : state) {
        layout.update(atlas, texts[next], {600, 120}, style);
        next ^= 1;
        benchmark::DoNotOptimize(layout.quads().data());
    }
    countAllocations(state, allocations);
}
BENCHMARK(BM_LabelRelayout);

// Load time: one of the game's pictures painted at the reference size
void BM_PaintPicture(benchmark::State& state, const char* name) {
    PictureDesc picture;
    Font font;
    const std::string path = std::string(SQUEAKY_SOURCE_DIR) + "/content/pictures/" + name + ".json";
    if (!loadPictureFile(path, picture).ok() || !font.load(kFont).ok()) {
        state.SkipWithError("cannot read the picture or the font");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(rasterizePicture(picture, &font).rgba.data());
}
// The second argument labels the case in the report, the third is the name passed in, here read
// from content/pictures/hint_hand.json.
BENCHMARK_CAPTURE(BM_PaintPicture, hint_hand, "hint_hand");
BENCHMARK_CAPTURE(BM_PaintPicture, promo_bubble_bath, "promo_bubble_bath");

// Load time: the font atlas the interface uses
void BM_BakeFontAtlas(benchmark::State& state) {
    Font font;
    if (!font.load(kFont).ok()) {
        state.SkipWithError("the DejaVu font is missing; install fonts-dejavu-core");
        return;
    }
    for (auto _ : state) {
        // A new atlas in each iteration makes every bake start from nothing; the font is loaded
        // once, outside the timing.
        FontAtlas atlas;
        benchmark::DoNotOptimize(
            atlas.build(font, {.pixelSize = 80.0f, .outlineWidth = 6.0f, .width = 2048}).ok());
    }
}
BENCHMARK(BM_BakeFontAtlas)->Unit(benchmark::kMillisecond);

} // namespace
