#pragma once
// The sound device through SDL's audio: mono 16-bit at 44100 Hz (SDL converts to what the device
// plays), pulled in buffers of 512 samples (11.6 ms: small latency on a phone, few wake-ups).
// The device's thread calls the mixer in SDL's callback; lock() is SDL's device lock, held by the
// game thread only for one mixer call at a time.
//
// Opening the device can take a tenth of a second (a sound server asked, ALSA's configuration
// read twice), so it opens on a thread of its own, started by the first advance() (the first
// frame: the video subsystem is up and the game has set its SDL hints, so that the thread starts
// only the audio subsystem and reads hints nobody writes), and no frame waits for it. Until the
// device is open, and for good when it cannot be, each frame's time is mixed and dropped in
// advance() as without a device; the game thread takes the device over in the first advance()
// after it opened, and a failure is logged there, once.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace sq {

class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kRate = 44100;

    // The default output device, opened in the background from the first frame on.
    static std::unique_ptr<AudioBackend> open();
    ~SdlAudioBackend() override;

    int outputRate() const override { return kRate; }
    void attach(Mixer& mixer) override;
    void lock() override;
    void unlock() override;
    void setPaused(bool paused) override;
    void advance(double seconds) override;

    // Whether the opening has ended (either way) and the game thread has taken its outcome.
    bool settled() const { return settled_; }
    // Whether the device is open and pulling the mix (false while it opens and after a failure).
    bool deviceOpen() const { return settled_ && device_ != 0; }

private:
    SdlAudioBackend() = default;
    static void pull(void* backend, std::uint8_t* stream, int bytes);
    // On the opener thread: the subsystem and the device, or why not
    void openDevice();
    // On the game thread, once the opener is done: the device takes over the mix, or the failure is told
    void settle();

    std::thread opener_;
    std::atomic<bool> openerDone_ = false;
    bool settled_ = false;
    std::uint32_t device_ = 0;
    bool subsystemUp_ = false;
    std::string failure_;
    bool paused_ = false;
    Mixer* mixer_ = nullptr;
    NullAudioBackend unopened_{kRate};
};

} // namespace sq
