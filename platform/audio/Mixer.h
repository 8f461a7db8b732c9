#pragma once
// A small software mixer: kVoiceCount voices of mono sounds from a SoundBank, summed into mono
// 16-bit output at the device's rate.
//
// Requirements: no clicks, little work per sample, no allocation or lock on the audio thread.
// - Every voice has a gain envelope that moves towards its target by a fixed step per sample:
//   a start fades in over kFadeSeconds, a stop (or the end of a stolen voice) fades out over it,
//   and a volume change glides the same way. A one-shot sound ends on its own last sample.
// - Pitch is the read step: samples are read at (sound rate / output rate) * pitch with linear
//   interpolation between neighbours (a looped sound's last sample leads into its first).
// - Voice stealing: a new sound takes a free voice; with none free it takes, in this order, a
//   voice already fading out, else the oldest one-shot, else the oldest loop. The voice it takes
//   hands its sound to the slot's tail, which fades it out, so a stolen sound never stops dead.
// - The sum is scaled by the master volume and clamped to the 16-bit range.
// Not thread-safe: the owner (Audio) locks the device around every call from the game thread.
#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceHandle.h"

#include <array>
#include <cstdint>

namespace sq {

struct VoiceSettings {
    bool loop = false;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // 0.25..4; 2 is an octave up
};

class Mixer {
public:
    static constexpr int kVoiceCount = 8;
    static constexpr float kFadeSeconds = 0.006f;

    // BANK must outlive the mixer. OUTPUT_RATE is the device's samples a second.
    Mixer(const SoundBank& bank, int outputRate);

    // Starts sound SOUND (an index of the bank) on a voice, stealing one when all are busy.
    VoiceHandle play(int sound, const VoiceSettings& settings);
    // Fades the voice out; it is free once silent.
    void stop(VoiceHandle voice);
    void stopAll();
    void setVolume(VoiceHandle voice, float volume);
    void setPitch(VoiceHandle voice, float pitch);
    void setMasterVolume(float volume) { master_ = volume; }

    // Whether the voice still sounds (false once it ended, was stolen, or faded out after stop).
    bool playing(VoiceHandle voice) const;
    // Voices sounding, their fading tails not counted.
    int busyVoices() const;

    // The next FRAMES samples of the mix.
    void mix(std::int16_t* out, int frames);
    // Moves every voice on by FRAMES samples exactly as mix() would, without making the samples
    // (a run without a device, whose mix nobody hears).
    void advance(int frames);
    int outputRate() const { return outputRate_; }

private:
    struct Voice {
        int sound = -1; // -1: silent
        double position = 0.0;
        double step = 1.0;
        bool loop = false;
        bool stopping = false;
        float level = 0.0f;
        float target = 0.0f;
        std::uint64_t order = 0; // when it started: the oldest is stolen first
    };
    struct Slot {
        Voice voice;
        Voice tail;
        std::uint32_t generation = 0;
    };

    Voice* find(VoiceHandle handle);
    const Voice* find(VoiceHandle handle) const;
    int pickSlot() const;
    double stepFor(int sound, float pitch) const;
    // Moves VOICE on by FRAMES samples, adding them into OUT when kMixed (OUT unused otherwise);
    // the voice is freed once it has gone silent. One body for both, so that they move alike.
    template <bool kMixed> void render(Voice& voice, float* out, int frames) const;

    const SoundBank& bank_;
    int outputRate_;
    float fadeStep_;
    float master_ = 1.0f;
    std::uint64_t started_ = 0;
    std::array<Slot, kVoiceCount> slots_{};
    std::array<float, 512> scratch_{};
};

} // namespace sq
