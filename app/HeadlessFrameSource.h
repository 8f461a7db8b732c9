#pragma once
// Frames without a window: exactly 1 / target frame rate apart (a component may change the rate),
// a given number of them or forever.
#include "app/FrameSource.h"
#include "platform/scene/Engine.h"

#include <optional>

namespace sq {

class HeadlessFrameSource final : public FrameSource {
public:
    // FRAMES: how many to run; none runs until the process is stopped.
    HeadlessFrameSource(std::optional<long> frames, const GameTime& time) : remaining_(frames), time_(time) {}

    bool nextFrame(float& realSeconds) override;
    void present() override {}

private:
    std::optional<long> remaining_;
    const GameTime& time_;
};

} // namespace sq
