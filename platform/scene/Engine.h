#pragma once
// The frame loop and what lives for the whole run: the running scene, time, input, the timed
// sequences, the content, and the facilities that modules plug in (tweens, physics, particles,
// animation, rendering, services).
//
// One frame (runFrame), in this order:
//   1 input fixed   2 time   3 start calls   4 physics steps (component hooks, then the Physics
//   stage: contacts)   5 frame hooks   6 sequences   7 Tweens   8 Animation   9 Particles
//   10 Render   11 end of frame: removals, then a pending scene load.
// While paused (an advert on screen, the window without focus) only the Services and Render stages
// run: game time stands still and input is dropped.
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/sequence/SequenceScheduler.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sq {

class ContentLibrary;

struct GameTime {
    static constexpr float kFixedStep = 0.02f;
    float deltaTime = 0.0f;     // this frame's game time
    float unscaledDelta = 0.0f; // before the time scale
    double time = 0.0;          // game time since the run began
    float timeScale = 1.0f;
    int targetFrameRate = 60;
    long frameCount = 0;
    float physicsAccumulator = 0.0f;
};

enum class FrameStage { Services, Physics, Tweens, Animation, Particles, Render, Count };

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void runStage(FrameStage stage) = 0;
    // Every object of the scene is about to be removed (a scene load, shutdown).
    virtual void sceneUnloading() {}
    // A scene load has built the new scene (its create hooks have run), before its first frame.
    virtual void sceneLoaded() {}
};

class Engine {
public:
    explicit Engine(std::unique_ptr<ContentLibrary> content);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    Input& input() { return input_; }
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    SequenceScheduler& sequences() { return sequences_; }
    ContentLibrary& content() { return *content_; }

    // Exact frame times (1 / target frame rate): headless and driven runs.
    void setFixedFrameTime(bool on) { fixedFrameTime_ = on; }
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Runs one whole frame. `realSeconds` is the real time since the last frame (ignored with fixed
    // frame times).
    void runFrame(float realSeconds);

    // Scene loads take effect at the end of the frame. An unknown scene is logged and ignored.
    void loadScene(int index);
    void loadScene(std::string_view name);
    // Carries out a pending load now (start-up before the first frame).
    void applyPendingLoad();
    int sceneIndex() const { return sceneIndex_; }
    const std::string& sceneName() const { return sceneName_; }

    // Facilities by type, O(1). The engine does not own what is set here.
    template <class T> void setFacility(T* facility) { facilities_[&facilityKey<T>] = facility; }
    template <class T> T* facility() const {
        const auto it = facilities_.find(&facilityKey<T>);
        return it == facilities_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Systems run in their stages in the order they were added. Owned by the engine.
    EngineSystem& addSystem(std::unique_ptr<EngineSystem> system, std::initializer_list<FrameStage> stages);

private:
    template <class T> static inline const char facilityKey = 0;
    void runStage(FrameStage stage);
    void runStarts();
    void endFrame();
    void performLoad(int index);

    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<Scene> scene_;
    Input input_;
    GameTime time_;
    SequenceScheduler sequences_;
    std::unordered_map<const void*, void*> facilities_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::array<std::vector<EngineSystem*>, static_cast<std::size_t>(FrameStage::Count)> stages_;
    bool fixedFrameTime_ = false;
    bool paused_ = false;
    int pendingLoad_ = -1;
    int sceneIndex_ = -1;
    std::string sceneName_;
};

} // namespace sq
