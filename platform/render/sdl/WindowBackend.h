#pragma once
// The backend of windowed and offscreen runs: the SDL window, its GL ES renderer and the assets
// they draw from.
#include "platform/render/RenderBackend.h"
#include "platform/render/gles/GlesRenderer.h"
#include "platform/render/sdl/SdlWindow.h"

#include <memory>

namespace sq {

class WindowBackend : public RenderBackend {
public:
    // Opens the window and builds the renderer; a failure says what to do instead.
    static Status open(const WindowSettings& settings, std::unique_ptr<WindowBackend>* backend);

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
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<RenderAssets> assets_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::string screenshotPath_;
    RgbaImage screenshot_;
    long framesShown_ = 0;
};

} // namespace sq
