#pragma once
// Builds the frame's picture from the scene and hands it to the backend.
//
// Render stage, each frame: clear the RenderFrame, add every enabled camera on an active object (by
// depth, lowest first), every MeshRenderer's draws and blob shadows, then call the contributors in
// the order they were added (particles, interface), then give the frame to the backend. Without a
// backend nothing is drawn, and the frame is built and kept for tests to read unless
// setBuildsHeadlessFrames(false) (the game's headless runs, where nothing reads it): then the Render
// stage does nothing and contributors that must still run each frame (the interface's taps) see
// buildsFrames() false and do their part in their own Render stage.
// Services stage (start of the frame): the input's screen size follows the backend's drawable.
//
// Cameras and renderers join the system's lists when they start receiving calls (onEnable) and
// leave when they stop, so a frame walks only what is drawn and a removal costs O(1).
#include "platform/render/RenderBackend.h"
#include "platform/render/scene/MainCameraProjection.h"
#include "platform/render/scene/Materials.h"
#include "platform/render/scene/RenderContributor.h"
#include "platform/render/scene/RenderTextures.h"
#include "platform/scene/Engine.h"

#include <memory>
#include <vector>

namespace sq {

class Camera;
class MeshRenderer;

class RenderSystem : public EngineSystem {
public:
    // `backend` may be nullptr (headless); else it must outlive the system.
    RenderSystem(Engine& engine, RenderBackend* backend);

    void runStage(FrameStage stage) override;
    void sceneUnloading() override;
    // With a backend, draws the loaded scene once without presenting it (see RenderBackend); its
    // first frames are then drawn unshown too while components still wait for their start (at
    // most kMostFramesHeld), so the first frame shown has every start made so far run. Until the
    // first frame of the run is shown nothing is drawn unshown: the held frames are skipped.
    void sceneLoaded() override;

    // Whether frames are drawn (a backend was given); headless runs draw none.
    bool draws() const { return backend_ != nullptr; }
    // Whether the Render stage builds the frame: always with a backend, else as set (on at first).
    bool buildsFrames() const { return backend_ != nullptr || buildsHeadlessFrames_; }
    void setBuildsHeadlessFrames(bool on) { buildsHeadlessFrames_ = on; }
    RenderAssets& assets() { return assets_; }
    Materials& materials() { return materials_; }
    RenderTextures& renderTextures() { return renderTextures_; }
    MainCameraProjection& projection() { return projection_; }

    // The scene's one light (kept from frame to frame; from the upper left unless a scene sets it).
    DirectionalLight& light() { return frame_.light; }
    // The frame built last (what went to the backend).
    const RenderFrame& frame() const { return frame_; }
    // The main camera's view of the last frame, as contributors got it.
    const CameraView& mainView() const { return mainView_; }

    void addContributor(RenderContributor* contributor);
    void removeContributor(RenderContributor* contributor);

    // Writes the next drawn frame to `path`; fails at once in headless runs.
    Status requestScreenshot(std::string path);

    // Called by the components as they start and stop receiving calls.
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    void addRenderer(MeshRenderer& renderer);
    void removeRenderer(MeshRenderer& renderer);

private:
    void buildFrame();
    template <class T> static void join(std::vector<T*>& list, T& item);
    template <class T> static void leave(std::vector<T*>& list, T& item);

    Engine& engine_;
    RenderBackend* backend_;
    std::unique_ptr<RenderAssets> ownAssets_; // headless only
    RenderAssets& assets_;
    RenderTextures renderTextures_;
    Materials materials_;
    MainCameraProjection projection_;
    RenderFrame frame_;
    CameraView mainView_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> camerasByDepth_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<RenderContributor*> contributors_;
    // Frames of a newly loaded scene drawn without being shown, while starts are still due;
    // -1 once one has been shown
    static constexpr int kMostFramesHeld = 3;
    int heldFrames_ = -1;
    bool buildsHeadlessFrames_ = true;
    bool shownAny_ = false; // a frame was presented since the backend was given
};

} // namespace sq
