/*
 * Answers operation names by playing or stopping the cue they name through the Audio facility.
 * Each cue has a voice slot at its own index in the cue list, and playing, stopping and disabling
 * work on these slots, so onCreate must have sized them first and the list must not grow
 * afterwards.
 */
#include "platform/audio/scene/Sounds.h"

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"

namespace sq {

void Sounds::describe(ClassBuilder<Sounds>& c) {
    c.field("cues", &Sounds::cues)
        .field("playOnEnable", &Sounds::playOnEnable)
        .operation("StopSounds", &Sounds::stopSounds);
}

void Sounds::onCreate() {
    voices_.assign(cues.cues.size(), VoiceHandle{});
}

void Sounds::onEnable() {
    if (!playOnEnable.empty()) {
        // Takes the same path as any operation, so a name that fits no cue does nothing.
        callNamedOperation(playOnEnable);
    }
}

int Sounds::cueOf(std::string_view operation, bool& stops) const {
    stops = false;
    // The whole name is tried before the "Stop" prefix: with cues "Watch" and "StopWatch", the
    // operation "StopWatch" plays the second.
    if (const auto it = cues.byName.find(operation); it != cues.byName.end()) {
        return it->second;
    }
    constexpr std::string_view kStop = "Stop";
    if (operation.starts_with(kStop)) {
        if (const auto it = cues.byName.find(operation.substr(kStop.size())); it != cues.byName.end()) {
            stops = true;
            return it->second;
        }
    }
    return -1;
}

bool Sounds::answersOperation(std::string_view operation) const {
    bool stops = false;
    return cueOf(operation, stops) >= 0;
}

void Sounds::callNamedOperation(std::string_view operation) {
    Audio* audio = engine().facility<Audio>();
    bool stops = false;
    const int index = cueOf(operation, stops);
    if (audio == nullptr || index < 0) {
        return;
    }
    const SoundCue& cue = cues.cues[static_cast<std::size_t>(index)];
    VoiceHandle& voice = voices_[static_cast<std::size_t>(index)];
    if (stops) {
        audio->stop(voice);
        voice = {};
        return;
    }
    // A loop plays once at a time; a one-shot again over itself
    if (cue.settings.loop && audio->playing(voice)) {
        return;
    }
    voice = audio->play(cue.sound, cue.settings);
}

void Sounds::stopSounds() {
    Audio* audio = engine().facility<Audio>();
    if (audio == nullptr) {
        return;
    }
    for (VoiceHandle& voice : voices_) {
        audio->stop(voice);
        voice = {};
    }
}

// One-shots keep their slots, so a later stop can still reach them.
void Sounds::onDisable() {
    Audio* audio = engine().facility<Audio>();
    if (audio == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (cues.cues[i].settings.loop) {
            audio->stop(voices_[i]);
            voices_[i] = {};
        }
    }
}

} // namespace sq
