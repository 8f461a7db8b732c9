#include "platform/audio/scene/SpinSound.h"

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace sq {

void SpinSound::start() {
    last_ = object().localRotation();
}

void SpinSound::update() {
    const float dt = engine().time().deltaTime;
    const Quat now = object().localRotation();
    if (dt <= 0.0f) {
        return;
    }
    // The turn since the last frame, whatever its axis
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(last_, now)));
    const float before = speed_;
    speed_ = glm::degrees(2.0f * std::acos(cosHalf)) / dt;
    last_ = now;

    Audio* audio = engine().facility<Audio>();
    if (audio == nullptr || sound.empty()) {
        return;
    }
    if (speed_ < quiet) {
        audio->stop(voice_);
        voice_ = {};
        if (!halt.empty() && before > 0.5f * fullSpeed) {
            audio->play(halt);
        }
        return;
    }
    const float share = std::clamp(speed_ / std::max(fullSpeed, 1.0f), 0.0f, 1.0f);
    const float nowPitch = pitch.x + (pitch.y - pitch.x) * share;
    const float nowVolume = volume.x + (volume.y - volume.x) * share;
    if (!audio->playing(voice_)) {
        voice_ = audio->play(sound, VoiceSettings{true, nowVolume, nowPitch});
        return;
    }
    audio->setPitch(voice_, nowPitch);
    audio->setVolume(voice_, nowVolume);
}

void SpinSound::onDisable() {
    if (Audio* audio = engine().facility<Audio>()) {
        audio->stop(voice_);
    }
    voice_ = {};
}

} // namespace sq
