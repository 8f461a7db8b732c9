#include "platform/audio/sdl/SdlAudioBackend.h"

#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <cstring>
#include <string>

namespace sq {

Status SdlAudioBackend::open(std::unique_ptr<AudioBackend>& out) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Status::failure(std::string("sound: no audio driver (") + SDL_GetError() +
                               "); the game plays without sound (SDL_AUDIODRIVER picks another)");
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlAudioBackend::pull;
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    wanted.userdata = backend.get();
    SDL_AudioSpec got{};
    // The format and channels are ours (SDL converts); the rate may be the device's own
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Status::failure("sound: the audio device cannot be opened (" + why +
                               "); the game plays without sound");
    }
    backend->device_ = device;
    backend->rate_ = got.freq;
    out = std::move(backend);
    return {};
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::pull(void* backend, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(backend);
    if (self->mixer_ == nullptr) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    self->mixer_->mix(reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

void SdlAudioBackend::attach(Mixer& mixer) {
    lock();
    mixer_ = &mixer;
    unlock();
    setPaused(false);
}

void SdlAudioBackend::lock() {
    SDL_LockAudioDevice(device_);
}

void SdlAudioBackend::unlock() {
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::setPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

} // namespace sq
