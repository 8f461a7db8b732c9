#pragma once
// The sound device through SDL's audio: mono 16-bit at 44100 Hz (or the rate the device
// prefers), pulled in buffers of 512 samples (11.6 ms at 44.1 kHz: small latency on a phone,
// few wake-ups). The device's thread calls the mixer in SDL's callback; lock() is SDL's device
// lock, held by the game thread only for one mixer call at a time.
#include "platform/audio/AudioBackend.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <memory>

namespace sq {

class SdlAudioBackend final : public AudioBackend {
public:
    // The default output device; a failure (no device, no driver) says why, and the caller goes
    // on without sound.
    static Status open(std::unique_ptr<AudioBackend>& out);
    ~SdlAudioBackend() override;

    int outputRate() const override { return rate_; }
    void attach(Mixer& mixer) override;
    void lock() override;
    void unlock() override;
    void setPaused(bool paused) override;

private:
    SdlAudioBackend() = default;
    static void pull(void* backend, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int rate_ = 44100;
    Mixer* mixer_ = nullptr;
};

} // namespace sq
