#pragma once
// Frames of a recorded session, played back (--replay FILE): each frame queues the events recorded
// for it, takes the recorded screen size, and runs with the recorded frame time. The run ends
// after the last recorded frame.
#include "app/FrameSource.h"
#include "app/Recording.h"
#include "platform/input/Input.h"

#include <cstddef>

namespace sq {

class ReplayFrameSource final : public FrameSource {
public:
    // RECORDING and INPUT must outlive the source.
    ReplayFrameSource(const Recording& recording, Input& input) : recording_(recording), input_(input) {}

    bool nextFrame(float& realSeconds) override;
    void present() override {}

private:
    const Recording& recording_;
    Input& input_;
    std::size_t next_ = 0;
};

} // namespace sq
