#pragma once
// No sound device (headless and driven runs, tests): advance() moves the voices on by each frame's
// time as a device's mix would (Mixer::advance), so voices end, loop and are stolen exactly as they
// would be on a device, on the frame clock and with no thread; the samples themselves are not made.
#include "platform/audio/AudioBackend.h"

#include <cstdint>

namespace sq {

class NullAudioBackend final : public AudioBackend {
public:
    static constexpr int kRate = 22050;

    explicit NullAudioBackend(int rate = kRate) : rate_(rate) {}

    int outputRate() const override { return rate_; }
    void attach(Mixer& mixer) override { mixer_ = &mixer; }
    void lock() override {}
    void unlock() override {}
    void setPaused(bool paused) override { paused_ = paused; }
    void advance(double seconds) override;

private:
    int rate_;
    Mixer* mixer_ = nullptr;
    bool paused_ = false;
    double owed_ = 0.0; // samples of time not mixed yet
};

} // namespace sq
