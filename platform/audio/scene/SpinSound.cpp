#include "platform/audio/scene/SpinSound.h"

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace sq {

void SpinSound::start() {
    last_ = object().localRotation();
}

namespace {

// A turn made in fixed physics steps skips a frame now and then: only this long without turning
// is a stop
constexpr float kStillSeconds = 0.05f;
// The speed heard follows the measured one over about this long
constexpr float kSmoothingSeconds = 0.1f;

} // namespace

void SpinSound::update() {
    const float dt = engine().time().deltaTime;
    const Quat now = object().localRotation();
    if (dt <= 0.0f) {
        return;
    }
    // The turn since the last frame, whatever its axis
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(last_, now)));
    const float measured = glm::degrees(2.0f * std::acos(cosHalf)) / dt;
    last_ = now;
    stillFor_ = measured < quiet ? stillFor_ + dt : 0.0f;
    if (stillFor_ == 0.0f) {
        speed_ += (measured - speed_) * std::min(1.0f, dt / kSmoothingSeconds);
    }

    Audio* audio = engine().facility<Audio>();
    if (audio == nullptr || sound.empty()) {
        return;
    }
    if (stillFor_ >= kStillSeconds) {
        audio->stop(voice_);
        voice_ = {};
        speed_ = 0.0f;
        return;
    }
    if (stillFor_ > 0.0f) {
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
