#pragma once
// The game's sounds: plays named sounds of the bank once or looped, stops them, sets their volume
// and pitch, and pauses all of them while the game is in the background.
//
// The switch (the player's "sound" option) is process-wide, like vibration: on at process start,
// then whatever the settings store says under kSettingsKey (1: switched off), which the sound
// switch writes. While it is off nothing is started and what played has been stopped.
//
// Every play and stop records a `sound` trace event (fields in docs/driver.md):
//   {sound, action: "play" | "loop" | "stop", delivered, volume, pitch}
// delivered is false when the switch is off or the bank has no such sound (then one log line
// names it). Volume and pitch changes are not traced: they come every frame.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

#include <array>
#include <memory>
#include <string_view>
#include <type_traits>

namespace sq {

class Audio {
public:
    static constexpr const char* kSettingsKey = "sound.off";

    static void setEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }
    // Puts the switch back to its process-start value (on); tests call it between cases.
    static void resetToProcessStart() { enabled_ = true; }

    // Mixes BANK into BACKEND from now on.
    Audio(SoundBank bank, std::unique_ptr<AudioBackend> backend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Starts sound NAME; an empty handle when it is not delivered.
    VoiceHandle play(std::string_view name, const VoiceSettings& settings = {});
    // Fades the voice out (traced with the sound's name); an empty or ended handle does nothing.
    void stop(VoiceHandle voice);
    // Every voice fades out, untraced: the switch going off, a scene unloading.
    void stopAll();
    void setVolume(VoiceHandle voice, float volume);
    void setPitch(VoiceHandle voice, float pitch);
    bool playing(VoiceHandle voice) const;
    int busyVoices() const;

    // Once a frame: paused while the game is (window in the background, advert on screen).
    void setPaused(bool paused);
    void advance(double seconds) { backend_->advance(seconds); }
    bool paused() const { return paused_; }

    const SoundBank& bank() const { return bank_; }

private:
    // Locks the device for one change of the mixer
    template <class F> auto locked(F&& change) const {
        backend_->lock();
        if constexpr (std::is_void_v<decltype(change())>) {
            change();
            backend_->unlock();
        } else {
            auto result = change();
            backend_->unlock();
            return result;
        }
    }

    static inline bool enabled_ = true;
    SoundBank bank_;
    std::unique_ptr<AudioBackend> backend_;
    Mixer mixer_;
    bool paused_ = false;
    // The sound each slot last started, for the stop event's name
    std::array<int, Mixer::kVoiceCount> slotSound_{};
};

} // namespace sq
