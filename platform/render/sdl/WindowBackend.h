#pragma once
// The backend of windowed and offscreen runs: the SDL window, its GL ES renderer and the assets
// they draw from.
//
// Opening can take steps, so that a start builds its first scene while the GL driver loads (a
// software driver links its shader compiler then: tens of milliseconds): start() starts the
// video; loadDriverAside() loads the driver on a thread of its own (start the process's other
// threads first: a new thread waits while a library loads); finishOpening() waits for it and
// opens the window, its context and the renderer. Until then the assets can be filled and
// drawableSize() is the size asked for, but nothing is drawn and the caller makes no other call
// to SDL's video.
#include "platform/render/RenderBackend.h"
#include "platform/render/gles/GlesRenderer.h"
#include "platform/render/sdl/SdlWindow.h"

#include <memory>
#include <thread>

namespace sq {

class WindowBackend : public RenderBackend {
public:
    // Opens the window and builds the renderer; a failure says what to do instead.
    static Status open(const WindowSettings& settings, std::unique_ptr<WindowBackend>* backend);
    // The steps of open(); a failure says what to do instead.
    static Status start(const WindowSettings& settings, std::unique_ptr<WindowBackend>* backend);
    void loadDriverAside();
    // With a store, the renderer's programs kept by an earlier run are loaded, not compiled.
    Status finishOpening(const ProgramStore& store = {});
    ~WindowBackend() override;

    RenderAssets& assets() override { return *assets_; }
    void drawFrame(const RenderFrame& frame) override;
    void prepareFrame(const RenderFrame& frame) override;
    Vec2 drawableSize() const override;
    Status requestScreenshot(std::string path) override;

    // Frames presented so far (drawFrame; prepareFrame presents none).
    long framesShown() const { return framesShown_; }

    SdlWindow& window() { return *window_; }
    GlesRenderer& renderer() { return *renderer_; }

private:
    WindowBackend() = default;
    void endDriverLoad();

    WindowSettings settings_;
    std::thread driverLoad_;
    bool driverLoaded_ = false; // written by driverLoad_, read once it is joined
    bool videoStarted_ = false;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<RenderAssets> assets_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::string screenshotPath_;
    RgbaImage screenshot_;
    long framesShown_ = 0;
};

} // namespace sq
