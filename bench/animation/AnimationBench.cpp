// What a frame of clip playing costs: one player with a clip of many curves, and a scene's worth
// of players, writing into a sink that only sums what it is given.
#include "platform/animation/AnimatorState.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/scene/Animation.h"
#include "platform/animation/scene/Animations.h"
#include "platform/animation/scene/InstallAnimation.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

#include <benchmark/benchmark.h>

namespace sq {
namespace {

// Accepts whatever path and property it is asked about, so that no curve is turned away for lack
// of a target.
class EveryPathResolver : public AnimationTargetResolver {
public:
    // The path's length serves as the target number: the paths of busyClip, zero to four letters
    // long, give targets 0 to 4.
    int resolve(std::string_view path) override { return static_cast<int>(path.size()); }
    bool supports(int, const AnimatedProperty&) override { return true; }
    int materialPropertyId(std::string_view) override { return 0; }
};

// Adds up what it is given, so the written values feed a result the benchmarks read at the end and
// the optimiser cannot drop the work.
class SummingSink : public AnimationSink {
public:
    float sum = 0.0f;
    void setPositionChannel(int, int, float value) override { sum += value; }
    void setRotationChannel(int, int, float degrees) override { sum += degrees; }
    void setScaleChannel(int, int, float value) override { sum += value; }
    void setActive(int, bool active) override { sum += active ? 1.0f : 0.0f; }
    void setMaterialFloat(int, int, float value) override { sum += value; }
    void setMaterialColorChannel(int, int, int, float value) override { sum += value; }
    void setImageColorChannel(int, int, float value) override { sum += value; }
};

// A 2 s looping clip of `curveCount` smooth curves of 16 keys each, with 8 events.
std::shared_ptr<const AnimationClip> busyClip(int curveCount) {
    AnimationClip clip;
    clip.name = "Busy";
    clip.length = 2.0f;
    clip.wrap = WrapMode::Loop;
    for (int c = 0; c < curveCount; ++c) {
        std::vector<Keyframe> keys;
        for (int k = 0; k < 16; ++k) {
            // Sixteen keys span the clip exactly: they lie 2/15 s apart, from 0 to 2 s. Values
            // step by 5 modulo 7, so curve 0 runs 0, 5, 3, 1, 6, 4, 2 and neighbouring keys always
            // differ; c shifts the pattern for the next curve.
            keys.push_back({static_cast<float>(k) * 2.0f / 15.0f, static_cast<float>((k * 5 + c) % 7),
                            Interpolation::Smooth});
        }
        // Kind and channel both come from c % 3, so they change together.
        const AnimatedProperty property{static_cast<PropertyKind>(c % 3), c % 3, {}};
        // Path and property repeat after 15 curves: curves 0 and 15 write the same channel of the
        // same target. Larger clips therefore add curves to evaluate, not new targets.
        clip.curves.push_back(
            {std::string(static_cast<std::size_t>(c % 5), 'a'), property, AnimationCurve(keys)});
    }
    for (int e = 0; e < 8; ++e) {
        // Events fall at 0, 0.25 and so on up to 1.75 s, all before the end of the loop.
        clip.events.push_back({static_cast<float>(e) * 0.25f, "Step"});
    }
    return std::make_shared<const AnimationClip>(std::move(clip));
}

// The argument is the number of curves. Building and binding the clip stay outside the timed loop,
// which at 1/60 s a step goes round the 2 s clip about once in 120 iterations.
void advanceOnePlayer(benchmark::State& state) {
    EveryPathResolver resolver;
    SummingSink sink;
    ClipPlayer player;
    player.addClip(busyClip(static_cast<int>(state.range(0))), resolver);
    player.play("Busy");
    for (auto _ : state) {
        player.advance(1.0f / 60.0f, sink);
        benchmark::DoNotOptimize(player.firedEvents().size());
    }
    benchmark::DoNotOptimize(sink.sum);
    // Counted in curves, so the rates of the three sizes can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(advanceOnePlayer)->Arg(1)->Arg(12)->Arg(64);

// The argument is the number of players, which share one clip of 6 curves. They start together and
// advance by equal steps, so they stay in phase and meet the clip's events in the same iteration.
void advanceManyPlayers(benchmark::State& state) {
    EveryPathResolver resolver;
    SummingSink sink;
    const std::shared_ptr<const AnimationClip> clip = busyClip(6);
    std::vector<ClipPlayer> players(static_cast<std::size_t>(state.range(0)));
    for (ClipPlayer& player : players) {
        player.addClip(clip, resolver);
        player.play("Busy");
    }
    for (auto _ : state) {
        for (ClipPlayer& player : players) {
            player.advance(1.0f / 60.0f, sink);
        }
    }
    benchmark::DoNotOptimize(sink.sum);
    // Counted in players here, not curves.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(advanceManyPlayers)->Arg(200);

// The Animation stage of a scene: objects with a child each, every one playing a looping clip
// that moves the object, turns the child and blinks it.
void animationStage(benchmark::State& state) {
    Engine engine(ContentLibrary::empty());
    installAnimation(engine);
    engine.setFixedFrameTime(true);
    AnimationClip clip;
    clip.name = "Bob";
    clip.length = 1.0f;
    clip.wrap = WrapMode::Loop;
    // Properties are given by name and go through parseAnimatedProperty; the path is empty for the
    // animated object itself and "Arm" for its child.
    const auto addCurve = [&](std::string path, std::string_view property, std::vector<Keyframe> keys) {
        ClipCurve curve;
        curve.path = std::move(path);
        curve.property = parseAnimatedProperty(property).value();
        curve.curve = AnimationCurve(std::move(keys));
        clip.curves.push_back(std::move(curve));
    };
    addCurve("", "position.y",
             {{0.0f, 0.0f, Interpolation::Smooth}, {0.5f, 1.0f, Interpolation::Smooth}, {1.0f, 0.0f}});
    addCurve("Arm", "rotation.z", {{0.0f, -20.0f}, {0.5f, 20.0f}, {1.0f, -20.0f}});
    addCurve("Arm", "active", {{0.0f, 1.0f}, {0.9f, 0.0f}});
    engine.facility<Animations>()->library().addClip(std::move(clip));

    const ComponentClass& animationClass = *ComponentRegistry::global().find("Animation");
    // Each round makes two objects but one Animation, so an argument of 200 means 400 objects and
    // 200 playing clips.
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject object = engine.scene().createObject("Toy");
        engine.scene().createObject("Arm", object);
        auto* animation = engine.scene().addComponent<Animation>(object, animationClass);
        animation->clips = {ClipRef{"Bob"}};
        animation->play("Bob");
    }
    // Set by hand, because the loop below calls one stage directly and runs no whole engine frame.
    engine.time().deltaTime = 1.0f / 60.0f;
    EngineSystem& stage = *engine.facility<Animations>();
    for (auto _ : state) {
        stage.runStage(FrameStage::Animation);
    }
    // Items are the playing objects; their children are not counted.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(animationStage)->Arg(200);

} // namespace
} // namespace sq
