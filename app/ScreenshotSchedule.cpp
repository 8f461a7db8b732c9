#include "app/ScreenshotSchedule.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace sq {

ScreenshotSchedule::ScreenshotSchedule(RenderSystem& renderer,
                                       std::vector<std::pair<long, std::string>> shots)
    : renderer_(renderer), shots_(std::move(shots)) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void ScreenshotSchedule::runStage(FrameStage) {
    ++frame_;
    // Two shots of one frame: the renderer writes one file per drawn frame, so the later waits a frame.
    if (next_ < shots_.size() && shots_[next_].first <= frame_) {
        if (Status status = renderer_.requestScreenshot(shots_[next_].second); !status.ok()) {
            logLine("--screenshot-at: " + status.error);
        }
        ++next_;
    }
}

} // namespace sq
