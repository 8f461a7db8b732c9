#pragma once
// --screenshot-at FRAME:FILE.png: frame FRAME (counting every frame the window draws, from 1) is
// written as a PNG. In the Services stage, before the frame is drawn, the shot is asked of the
// renderer; the outcome is logged.
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/Engine.h"

#include <string>
#include <utility>
#include <vector>

namespace sq {

class ScreenshotSchedule final : public EngineSystem {
public:
    ScreenshotSchedule(RenderSystem& renderer, std::vector<std::pair<long, std::string>> shots);

    void runStage(FrameStage stage) override;

private:
    RenderSystem& renderer_;
    std::vector<std::pair<long, std::string>> shots_; // by frame
    std::size_t next_ = 0;
    long frame_ = 0;
};

} // namespace sq
