/*
 * Hands out a recording's frames in order, applying the header's screen size before the first and
 * each frame's own size before its events are queued.
 */
#include "app/ReplayFrameSource.h"

namespace sq {

bool ReplayFrameSource::nextFrame(float& realSeconds) {
    if (next_ == 0) {
        input_.setScreenSize(recording_.screen);
    }
    if (next_ >= recording_.frames.size()) {
        return false;
    }
    const RecordedFrame& frame = recording_.frames[next_++];
    if (frame.screen.has_value()) {
        input_.setScreenSize(*frame.screen);
    }
    for (const InputEvent& event : frame.events) {
        input_.queue(event);
    }
    realSeconds = frame.frameSeconds;
    return true;
}

} // namespace sq
