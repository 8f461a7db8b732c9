#include "platform/audio/sdl/SdlAudioBackend.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <cstring>

namespace sq {

std::unique_ptr<AudioBackend> SdlAudioBackend::open() {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend());
}

void SdlAudioBackend::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = std::string("sound: no audio driver (") + SDL_GetError() +
                   "); the game plays without sound (SDL_AUDIODRIVER picks another)";
    } else {
        subsystemUp_ = true;
        SDL_AudioSpec wanted{};
        wanted.freq = kRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 512;
        wanted.callback = &SdlAudioBackend::pull;
        wanted.userdata = this;
        // Starts paused: the callback reads the mixer only once the game thread has settled
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ == 0)
            failure_ = std::string("sound: the audio device cannot be opened (") + SDL_GetError() +
                       "); the game plays without sound";
    }
    // Set last: the game thread joins only after seeing it, so that join does not hold up a frame.
    openerDone_.store(true, std::memory_order_release);
}

void SdlAudioBackend::settle() {
    if (opener_.joinable())
        opener_.join();
    settled_ = true;
    if (device_ == 0) {
        logLine(failure_);
        return;
    }
    // Without a mixer the device stays paused; attach() starts it later through setPaused().
    SDL_PauseAudioDevice(device_, paused_ || mixer_ == nullptr ? 1 : 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Destroying a thread that is still joinable would end the program. The device is closed
    // before its subsystem.
    if (opener_.joinable())
        settle();
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (subsystemUp_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::pull(void* backend, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(backend);
    if (self->mixer_ == nullptr) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    // MIX counts samples of two bytes: 1024 bytes are 512 samples.
    self->mixer_->mix(reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

void SdlAudioBackend::attach(Mixer& mixer) {
    // Keeps the callback out while the pointer changes. Before settling the lock does nothing, and
    // the device is still paused.
    lock();
    mixer_ = &mixer;
    unlock();
    unopened_.attach(mixer);
    setPaused(paused_);
}

void SdlAudioBackend::lock() {
    if (deviceOpen())
        SDL_LockAudioDevice(device_);
}

void SdlAudioBackend::unlock() {
    if (deviceOpen())
        SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::setPaused(bool paused) {
    // Remembered even with no device open, so that settle() can apply it.
    paused_ = paused;
    unopened_.setPaused(paused);
    if (deviceOpen())
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::advance(double seconds) {
    // The first frame starts the opening: by then the game thread has set every SDL hint it sets
    if (!opener_.joinable() && !settled_)
        opener_ = std::thread([this] { openDevice(); });
    else if (!settled_ && openerDone_.load(std::memory_order_acquire))
        settle();
    // Tested after settling, so the frame that takes over an open device is not mixed here too.
    if (!deviceOpen())
        unopened_.advance(seconds);
}

} // namespace sq
