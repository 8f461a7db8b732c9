#pragma once
// No sound device (headless and driven runs, tests): the mix of each frame's time is made and
// dropped in advance(), so voices end, loop and are stolen exactly as they would be on a device,
// on the frame clock and with no thread.
#include "platform/audio/AudioBackend.h"

#include <array>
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
    std::array<std::int16_t, 1024> dropped_{};
};

} // namespace sq
