#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/Mixer.h"

#include <algorithm>

namespace sq {

void NullAudioBackend::advance(double seconds) {
    if (mixer_ == nullptr || paused_ || seconds <= 0.0) {
        return;
    }
    // Whole samples only; the part of a sample left over is owed to the next frame
    owed_ += seconds * rate_;
    auto frames = static_cast<long>(owed_);
    owed_ -= static_cast<double>(frames);
    // The voices move on as a device's mix would move them; the samples nobody hears are not made
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<long>(frames, kRate));
        mixer_->advance(chunk);
        frames -= chunk;
    }
}

} // namespace sq
