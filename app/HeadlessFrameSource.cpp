/*
 * Counts down an optional frame budget and derives each frame time afresh from the engine's
 * current target rate.
 */
#include "app/HeadlessFrameSource.h"

#include <algorithm>

namespace sq {

bool HeadlessFrameSource::nextFrame(float& realSeconds) {
    if (remaining_.has_value()) {
        if (*remaining_ <= 0) {
            return false;
        }
        --*remaining_;
    }
    realSeconds = 1.0f / static_cast<float>(std::max(1, time_.targetFrameRate));
    return true;
}

} // namespace sq
