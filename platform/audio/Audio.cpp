/*
 * Plays a bank's sounds by name through a mixer that the backend pulls from, tracing plays and
 * single stops. play() turns the name into a bank index, starts a voice under the device lock and
 * keeps the index by slot, so that stop() can name the sound later. The other voice calls go to
 * the mixer under the same lock.
 */
#include "platform/audio/Audio.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <nlohmann/json.hpp>
#include <string>

namespace sq {

// The backend must not be null, as its rate is read here. The mixer refers to bank_, which is
// declared earlier and so already built.
Audio::Audio(SoundBank bank, std::unique_ptr<AudioBackend> backend)
    : bank_(std::move(bank)), backend_(std::move(backend)), mixer_(bank_, backend_->outputRate()) {
    slotSound_.fill(-1);
    backend_->attach(mixer_);
}

// Members are destroyed in reverse order, so without the reset mixer_ would go before backend_.
Audio::~Audio() {
    // The device's thread ends before the mixer it reads
    backend_.reset();
}

VoiceHandle Audio::play(std::string_view name, const VoiceSettings& settings) {
    const int sound = bank_.find(name);
    const bool delivered = enabled_ && sound >= 0;
    Trace::global().event("sound", {{"sound", name},
                                    {"action", settings.loop ? "loop" : "play"},
                                    {"delivered", delivered},
                                    {"volume", settings.volume},
                                    {"pitch", settings.pitch}});
    if (sound < 0) {
        logLine("sound: no sound \"" + std::string(name) + "\" in the content's sounds/ folder; add " +
                std::string(name) + ".wav or fix the name");
    }
    if (!delivered) {
        return {};
    }
    const VoiceHandle voice = locked([&] { return mixer_.play(sound, settings); });
    slotSound_[static_cast<std::size_t>(voice.slot)] = sound;
    return voice;
}

void Audio::stop(VoiceHandle voice) {
    // A live handle also proves that slotSound_ still belongs to this voice and not to a later one
    // in its slot.
    if (!playing(voice)) {
        return;
    }
    const int sound = slotSound_[static_cast<std::size_t>(voice.slot)];
    Trace::global().event("sound",
                          {{"sound", bank_.sound(sound).name}, {"action", "stop"}, {"delivered", true}});
    locked([&] { mixer_.stop(voice); });
}

void Audio::stopAll() {
    locked([&] { mixer_.stopAll(); });
}

void Audio::setVolume(VoiceHandle voice, float volume) {
    locked([&] { mixer_.setVolume(voice, volume); });
}

void Audio::setPitch(VoiceHandle voice, float pitch) {
    locked([&] { mixer_.setPitch(voice, pitch); });
}

bool Audio::playing(VoiceHandle voice) const {
    return locked([&] { return mixer_.playing(voice); });
}

int Audio::busyVoices() const {
    return locked([&] { return mixer_.busyVoices(); });
}

void Audio::setPaused(bool paused) {
    if (paused != paused_) {
        paused_ = paused;
        backend_->setPaused(paused);
    }
}

} // namespace sq
