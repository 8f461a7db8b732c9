/*
 * Mixes a fixed set of slots, each with a voice and a tail for the sound it was stolen from, into
 * 16-bit mono. The control calls only set targets, steps and flags; render() then moves the
 * envelope and read position sample by sample and frees a voice when it ends. mix() and advance()
 * both go through render(), one with output and one without. Handles carry a slot's generation, so
 * calls with an outdated one have no effect.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sq {

// The rate is raised to at least 1 because both the fade step and stepFor() divide by it.
Mixer::Mixer(const SoundBank& bank, int outputRate)
    : bank_(bank), outputRate_(std::max(outputRate, 1)),
      fadeStep_(1.0f / (kFadeSeconds * static_cast<float>(std::max(outputRate, 1)))) {}

double Mixer::stepFor(int sound, float pitch) const {
    const float clamped = std::clamp(pitch, 0.25f, 4.0f);
    // Sound samples to move per output sample: a 44100 Hz sound on a 22050 Hz output at pitch 1
    // gives 2.0, and at pitch 0.5 gives 1.0.
    return static_cast<double>(bank_.sound(sound).sampleRate) / outputRate_ * clamped;
}

int Mixer::pickSlot() const {
    // A free voice, else one fading out, else the oldest one-shot, else the oldest loop
    int best = -1;
    // The lower rank is taken first, and the lower start order breaks a tie. With every voice
    // busy, one-shots started 5th and 6th and the rest loops, the 5th goes even if a loop is
    // older.
    auto rank = [](const Voice& v) { return v.sound < 0 ? 0 : v.stopping ? 1 : !v.loop ? 2 : 3; };
    for (int i = 0; i < kVoiceCount; ++i) {
        const Voice& v = slots_[static_cast<std::size_t>(i)].voice;
        if (best < 0) {
            best = i;
            continue;
        }
        const Voice& b = slots_[static_cast<std::size_t>(best)].voice;
        if (rank(v) < rank(b) || (rank(v) == rank(b) && v.order < b.order)) {
            best = i;
        }
    }
    return best;
}

VoiceHandle Mixer::play(int sound, const VoiceSettings& settings) {
    assert(sound >= 0 && sound < bank_.size() && "play a sound of the bank: look its index up with find()");
    const int index = pickSlot();
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    // A stolen sound fades out in the tail instead of stopping dead
    if (slot.voice.sound >= 0) {
        slot.tail = slot.voice;
        slot.tail.stopping = true;
        slot.tail.target = 0.0f;
    }
    // The reset puts level and position at 0, so the new sound fades in from its first sample
    // whatever the slot held before.
    slot.voice = Voice{};
    slot.voice.sound = sound;
    slot.voice.step = stepFor(sound, settings.pitch);
    slot.voice.loop = settings.loop;
    slot.voice.target = std::clamp(settings.volume, 0.0f, 1.0f);
    slot.voice.order = ++started_;
    // Handles given out earlier for this slot stop matching from here on.
    ++slot.generation;
    return VoiceHandle{index, slot.generation};
}

Mixer::Voice* Mixer::find(VoiceHandle handle) {
    if (handle.slot < 0 || handle.slot >= kVoiceCount) {
        return nullptr;
    }
    Slot& slot = slots_[static_cast<std::size_t>(handle.slot)];
    // The generation stays the same when a voice ends, so the sound must be checked too, or a
    // handle would still reach a finished voice.
    return slot.generation == handle.generation && slot.voice.sound >= 0 ? &slot.voice : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceHandle handle) const {
    return const_cast<Mixer*>(this)->find(handle);
}

void Mixer::stop(VoiceHandle voice) {
    if (Voice* v = find(voice)) {
        v->stopping = true;
        v->target = 0.0f;
    }
}

void Mixer::stopAll() {
    for (Slot& slot : slots_) {
        // Free slots are marked as well, which does no harm: pickSlot() looks at the sound first
        // and play() resets the voice.
        slot.voice.stopping = true;
        slot.voice.target = 0.0f;
    }
}

void Mixer::setVolume(VoiceHandle voice, float volume) {
    // A stopping voice keeps its target of 0; a higher one would hold its level above 0, and
    // render() would not free it as faded out.
    if (Voice* v = find(voice); v != nullptr && !v->stopping) {
        v->target = std::clamp(volume, 0.0f, 1.0f);
    }
}

void Mixer::setPitch(VoiceHandle voice, float pitch) {
    if (Voice* v = find(voice)) {
        v->step = stepFor(v->sound, pitch);
    }
}

bool Mixer::playing(VoiceHandle voice) const {
    const Voice* v = find(voice);
    // A voice fading out no longer counts as playing, though busyVoices() includes it until it is
    // silent.
    return v != nullptr && !v->stopping;
}

int Mixer::busyVoices() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.voice.sound >= 0; }));
}

template <bool kMixed> void Mixer::render(Voice& voice, float* out, int frames) const {
    const std::vector<float>& samples = bank_.sound(voice.sound).samples;
    const double length = static_cast<double>(samples.size());
    for (int i = 0; i < frames; ++i) {
        // The envelope: towards the target by one fade step a sample
        if (voice.level < voice.target) {
            // The min lands exactly on the target instead of swinging around it. At 22050 Hz the
            // step is about 0.0076, so a rise from 0 to 1 takes 133 samples.
            voice.level = std::min(voice.level + fadeStep_, voice.target);
        } else if (voice.level > voice.target) {
            voice.level = std::max(voice.level - fadeStep_, voice.target);
        }
        // Only a stopping voice is freed at level 0; one merely set to volume 0 runs on and can be
        // turned up again.
        if (voice.stopping && voice.level <= 0.0f) {
            voice.sound = -1;
            return;
        }
        // Linear interpolation; a loop's last sample leads into its first, a one-shot's into silence
        if constexpr (kMixed) {
            // At position 2.25 with neighbours 0.4 and 0.8 the result is 0.4 + 0.4 * 0.25 = 0.5,
            // before the level is applied.
            const auto at = static_cast<std::size_t>(voice.position);
            const float frac = static_cast<float>(voice.position - static_cast<double>(at));
            const float a = samples[at];
            const float b = at + 1 < samples.size() ? samples[at + 1] : voice.loop ? samples[0] : 0.0f;
            out[i] += (a + (b - a) * frac) * voice.level;
        }
        voice.position += voice.step;
        if (voice.position >= length) {
            if (!voice.loop) {
                voice.sound = -1;
                return;
            }
            // The remainder keeps the fraction, so the loop stays in time: 10.5 in a sound of 10
            // samples becomes 0.5. It also holds when one step is longer than the whole sound.
            voice.position = std::fmod(voice.position, length);
        }
    }
}

void Mixer::mix(std::int16_t* out, int frames) {
    // In chunks of the scratch buffer's size: sum the voices and tails, then scale and clamp
    while (frames > 0) {
        // With 512 scratch samples, a request for 1200 frames runs as 512, 512 and 176.
        const int chunk = std::min(frames, static_cast<int>(scratch_.size()));
        std::fill_n(scratch_.begin(), chunk, 0.0f);
        for (Slot& slot : slots_) {
            if (slot.tail.sound >= 0) {
                render<true>(slot.tail, scratch_.data(), chunk);
            }
            if (slot.voice.sound >= 0) {
                render<true>(slot.voice, scratch_.data(), chunk);
            }
        }
        for (int i = 0; i < chunk; ++i) {
            // Several voices can add up past full scale: 0.75 + 0.75 is clamped to 1.0 and written
            // as 32767, where 1.5 would not fit 16 bits.
            const float sample = std::clamp(scratch_[static_cast<std::size_t>(i)] * master_, -1.0f, 1.0f);
            out[i] = static_cast<std::int16_t>(std::lround(sample * 32767.0f));
        }
        out += chunk;
        frames -= chunk;
    }
}

void Mixer::advance(int frames) {
    for (Slot& slot : slots_) {
        if (slot.tail.sound >= 0) {
            // No scratch buffer is involved, so the frames need no chunks, and the null output is
            // never touched.
            render<false>(slot.tail, nullptr, frames);
        }
        if (slot.voice.sound >= 0) {
            render<false>(slot.voice, nullptr, frames);
        }
    }
}

} // namespace sq
