#include "platform/render/sdl/WindowBackend.h"

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

namespace sq {

Status WindowBackend::open(const WindowSettings& settings, std::unique_ptr<WindowBackend>* backend) {
    std::unique_ptr<WindowBackend> opened(new WindowBackend());
    if (Status status = SdlWindow::open(settings, &opened->window_); !status.ok()) {
        return status;
    }
    opened->assets_ = std::make_unique<RenderAssets>();
    if (Status status = GlesRenderer::create(*opened->assets_, &opened->renderer_); !status.ok()) {
        return status;
    }
    logLine("render: " + GlesRenderer::contextDescription());
    *backend = std::move(opened);
    return Status::success();
}

void WindowBackend::drawFrame(const RenderFrame& frame) {
    int width = 0, height = 0;
    window_->drawableSize(&width, &height);
    renderer_->render(frame, width, height);
    // The renderer has uploaded every picture; GL keeps the pixels from here on.
    assets_->textures.releasePixels();
    // The back buffer still holds the frame until it is presented.
    if (!screenshotPath_.empty()) {
        Status status = renderer_->readPixels(&screenshot_);
        if (status.ok()) {
            status = PngWriter::write(screenshotPath_, screenshot_);
        }
        logLine(status.ok() ? "screenshot written to " + screenshotPath_
                            : "screenshot failed: " + status.error);
        screenshotPath_.clear();
    }
    window_->swap();
    ++framesShown_;
    // Wait until the frame is drawn: the software renderer works behind the swap, and a loop
    // that steps faster than it draws piles frames up in memory. The frame's cost is then the
    // real one, with or without --stats.
    renderer_->finish();
}

void WindowBackend::prepareFrame(const RenderFrame& frame) {
    int width = 0, height = 0;
    window_->drawableSize(&width, &height);
    renderer_->prepare(frame, width, height);
    assets_->textures.releasePixels();
    renderer_->finish();
}

Vec2 WindowBackend::drawableSize() const {
    int width = 0, height = 0;
    window_->drawableSize(&width, &height);
    return Vec2(static_cast<float>(width), static_cast<float>(height));
}

Status WindowBackend::requestScreenshot(std::string path) {
    if (path.empty()) {
        return Status::failure("screenshot needs a path to write the PNG to");
    }
    screenshotPath_ = std::move(path);
    return Status::success();
}

} // namespace sq
