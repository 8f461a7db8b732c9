/*
 * Drives the run frame by frame: runFrame advances the clock, starts waiting components, steps
 * physics in fixed slices, calls the frame hooks and hands each stage to the systems registered
 * for it. Removals and scene loads are only requested during a frame; endFrame carries them out
 * once the hooks and stages are over. A load tears down in a fixed order, systems first, then
 * sequences, then the scene, and builds the new content into the same Scene object. Pointers to
 * that Scene, such as the one the sequence scheduler holds, therefore last as long as the engine.
 */
#include "platform/scene/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/scene/ContentLibrary.h"

#include <algorithm>

namespace sq {

namespace {
// An owner is alive while its packed id still resolves. Removal moves the slot to a new
// generation, so the old id then gives nullptr.
bool ownerAlive(void* context, std::uint64_t owner) {
    return static_cast<Scene*>(context)->data(ObjectId::fromPacked(owner)) != nullptr;
}
} // namespace

// Scene's constructor only stores the reference, so it can take *this before the later members are
// constructed.
Engine::Engine(std::unique_ptr<ContentLibrary> content)
    : content_(std::move(content)), scene_(std::make_unique<Scene>(*this)) {
    sequences_.setOwnerCheck(&ownerAlive, scene_.get());
}

Engine::~Engine() {
    // Torn down by hand so that destroy hooks run while systems, time and input still exist. Left
    // to member destruction, scene_ would go after all of them.
    for (auto& system : systems_) {
        system->sceneUnloading();
    }
    sequences_.clear();
    scene_->clear();
}

EngineSystem& Engine::addSystem(std::unique_ptr<EngineSystem> system,
                                std::initializer_list<FrameStage> stages) {
    // The reference and the stage lists point at the system itself, which stays put when its
    // unique_ptr moves or systems_ grows.
    EngineSystem& ref = *system;
    for (const FrameStage stage : stages) {
        stages_[static_cast<std::size_t>(stage)].push_back(&ref);
    }
    systems_.push_back(std::move(system));
    return ref;
}

void Engine::runStage(FrameStage stage) {
    for (EngineSystem* system : stages_[static_cast<std::size_t>(stage)]) {
        system->runStage(stage);
    }
}

void Engine::runStarts() {
    // Start calls in creation order; components on inactive objects keep waiting. Components
    // created by these calls are started in the next frame.
    std::vector<Component*>& pending = scene_->pendingStart();
    // The count is fixed before the loop and entries are reached by index, because start() may add
    // components and make the list reallocate.
    const std::size_t count = pending.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pending[i];
        if (c->dead_ || c->started_ || !c->created_ || !c->isActiveAndEnabled()) {
            continue;
        }
        c->started_ = true;
        c->start();
    }
    // Entries skipped above still have started_ false, so they stay in the list and are tried
    // again next frame.
    std::erase_if(pending, [](const Component* c) { return c->started_; });
}

void Engine::runFrame(float realSeconds) {
    // 1-2: input and time (a paused game drops input and keeps its time).
    runStage(FrameStage::Services);
    // The early return also skips endFrame, so removals and a requested load wait until the pause
    // ends.
    if (paused_) {
        input_.clear();
        runStage(FrameStage::Render);
        return;
    }
    input_.beginFrame();
    const float frameRate = static_cast<float>(std::max(1, time_.targetFrameRate));
    // Real time is capped at a third of a second: after a 2 s stall the game moves on 0.333 s, at
    // most 17 physics steps at time scale 1. max(1, ...) keeps a target rate of 0 from dividing by
    // zero.
    time_.unscaledDelta = fixedFrameTime_ ? 1.0f / frameRate : std::min(realSeconds, 1.0f / 3.0f);
    time_.deltaTime = time_.unscaledDelta * time_.timeScale;
    time_.time += static_cast<double>(time_.deltaTime);
    ++time_.frameCount;
    Trace::global().setClock(time_.frameCount, time_.time);
    sequences_.setClock(time_.time, time_.frameCount);

    // 3: start calls.
    runStarts();

    // 4: fixed physics steps.
    time_.physicsAccumulator += time_.deltaTime;
    // At 60 frames a second and scale 1, each frame adds 0.01667: the first frame makes no step,
    // the next five one each. By the sixth the accumulator holds about 0.02, and the tolerance
    // keeps rounding from delaying that step.
    while (time_.physicsAccumulator >= GameTime::kFixedStep - 1e-6f) {
        time_.physicsAccumulator -= GameTime::kFixedStep;
        std::vector<Component*>& list = scene_->ordered();
        for (std::size_t i = 0, n = list.size(); i < n; ++i) {
            Component* c = list[i];
            if (c->started_ && c->isActiveAndEnabled()) {
                c->physicsStep();
            }
        }
        runStage(FrameStage::Physics);
    }

    // 5: frame hooks, for components that were there (and started) when the frame began.
    {
        std::vector<Component*>& list = scene_->ordered();
        for (std::size_t i = 0, n = list.size(); i < n; ++i) {
            Component* c = list[i];
            if (c->started_ && c->isActiveAndEnabled()) {
                c->update();
            }
        }
    }

    // 6-10: sequences, tweens, animation, particles, render.
    sequences_.resumeDue();
    runStage(FrameStage::Tweens);
    runStage(FrameStage::Animation);
    runStage(FrameStage::Particles);
    runStage(FrameStage::Render);

    // 11: end of frame.
    endFrame();
}

void Engine::endFrame() {
    // Removals come first, since dropDead can only recognise a dead owner once its id has stopped
    // resolving.
    scene_->processDestroys(time_.time);
    sequences_.dropDead();
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        // Reset before the load, so that a loadScene call made by a hook during it is kept for a
        // later frame instead of being wiped.
        pendingLoad_ = -1;
        performLoad(index);
    }
}

void Engine::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(content_->buildList().size())) {
        logLine("cannot load scene " + std::to_string(index) + ": the build list has scenes 0 to " +
                std::to_string(static_cast<int>(content_->buildList().size()) - 1));
        return;
    }
    // Only the index is noted, so the last valid request in a frame wins.
    pendingLoad_ = index;
}

void Engine::loadScene(std::string_view name) {
    const int index = content_->sceneIndex(name);
    if (index < 0) {
        logLine("cannot load scene \"" + std::string(name) + "\": it is not in the build list");
        return;
    }
    pendingLoad_ = index;
}

void Engine::applyPendingLoad() {
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        performLoad(index);
    }
}

void Engine::performLoad(int index) {
    // A scene that cannot be built leaves the running one as it is.
    const std::string& name = content_->buildList()[static_cast<std::size_t>(index)];
    if (Status s = content_->canBuildScene(index); !s.ok()) {
        logLine("cannot load scene " + std::to_string(index) + " \"" + name + "\": " + s.error);
        return;
    }
    // Systems are told while the old objects still exist, so they can let go of them before the
    // scene is cleared.
    for (auto& system : systems_) {
        system->sceneUnloading();
    }
    sequences_.clear();
    scene_->clear();
    sceneIndex_ = index;
    sceneName_ = name;
    Trace::global().event("scene", {{"index", index}, {"name", name}});
    // The old scene is already gone here, so a build error is logged and the systems still get
    // sceneLoaded for whatever was built.
    if (Status s = content_->buildScene(index, *scene_); !s.ok()) {
        logLine(s.error);
    }
    for (auto& system : systems_) {
        system->sceneLoaded();
    }
}

} // namespace sq
