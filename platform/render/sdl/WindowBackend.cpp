#include "platform/render/sdl/WindowBackend.h"

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

#include <cassert>

namespace sq {

Status WindowBackend::open(const WindowSettings& settings, std::unique_ptr<WindowBackend>* backend) {
    std::unique_ptr<WindowBackend> opened;
    if (Status status = start(settings, &opened); !status.ok()) {
        return status;
    }
    if (Status status = opened->finishOpening(); !status.ok()) {
        return status;
    }
    *backend = std::move(opened);
    return Status::success();
}

Status WindowBackend::start(const WindowSettings& settings, std::unique_ptr<WindowBackend>* backend) {
    std::unique_ptr<WindowBackend> started(new WindowBackend());
    if (Status status = SdlWindow::startVideo(settings); !status.ok()) {
        return status;
    }
    started->settings_ = settings;
    started->videoStarted_ = true;
    started->assets_ = std::make_unique<RenderAssets>();
    *backend = std::move(started);
    return Status::success();
}

void WindowBackend::loadDriverAside() {
    assert(window_ == nullptr && !driverLoad_.joinable() && "the driver loads once, before the window opens");
    driverLoad_ = std::thread([this] { driverLoaded_ = SdlWindow::loadGlDriver(); });
}

Status WindowBackend::finishOpening(const ProgramStore& store) {
    assert(window_ == nullptr && "the window is open already");
    if (driverLoad_.joinable()) {
        driverLoad_.join();
    }
    Status status = SdlWindow::open(settings_, &window_);
    // The window holds the video and the driver itself: the start's own hold ends here
    endDriverLoad();
    if (status.ok()) {
        status = GlesRenderer::create(*assets_, &renderer_, store);
    }
    if (status.ok()) {
        logUntraced("render: " + GlesRenderer::contextDescription());
    }
    return status;
}

WindowBackend::~WindowBackend() {
    endDriverLoad();
}

void WindowBackend::endDriverLoad() {
    if (driverLoad_.joinable()) {
        driverLoad_.join();
    }
    if (driverLoaded_) {
        SdlWindow::unloadGlDriver();
        driverLoaded_ = false;
    }
    if (videoStarted_) {
        SdlWindow::stopVideo();
        videoStarted_ = false;
    }
}

void WindowBackend::drawFrame(const RenderFrame& frame) {
    assert(window_ != nullptr && "finishOpening() opens the window before anything is drawn");
    int width = 0, height = 0;
    window_->drawableSize(&width, &height);
    renderer_->render(frame, width, height);
    // Once the renderer has uploaded every picture, GL keeps the pixels.
    if (!renderer_->picturesPending()) {
        assets_->textures.releasePixels();
    }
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
    assert(window_ != nullptr && "finishOpening() opens the window before anything is drawn");
    int width = 0, height = 0;
    window_->drawableSize(&width, &height);
    renderer_->prepare(frame, width, height);
    if (!renderer_->picturesPending()) {
        assets_->textures.releasePixels();
    }
    renderer_->finish();
}

Vec2 WindowBackend::drawableSize() const {
    if (window_ == nullptr) {
        return Vec2(static_cast<float>(settings_.width), static_cast<float>(settings_.height));
    }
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
