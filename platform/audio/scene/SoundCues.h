#pragma once
// The sounds an object plays by operation name, read from content as an object of cues:
//   "cues": {"Pour": "pour",
//            "Water": {"sound": "water", "loop": true, "volume": 0.5, "pitch": 1.0}}
// A cue is a sound's name (a file of content/sounds without ".wav") or an object with
//   sound   (required)  the sound's name
//   loop    false       plays until stopped
//   volume  1           0 to 1
//   pitch   1           0.25 to 4 (2 is an octave up)
// Cue names are operation names: letters, digits and '_', starting with a capital letter.
#include "platform/audio/Mixer.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/StringMap.h"

#include <string>
#include <vector>

namespace sq {

struct SoundCue {
    std::string name;
    std::string sound;
    VoiceSettings settings;
};

struct SoundCues {
    std::vector<SoundCue> cues; // in name order
    StringMap<int> byName;

    const SoundCue* find(std::string_view name) const {
        const auto it = byName.find(name);
        return it == byName.end() ? nullptr : &cues[static_cast<std::size_t>(it->second)];
    }
};

template <> struct FieldTraits<SoundCues> {
    static Status read(const nlohmann::json& v, SoundCues& out, FieldContext& ctx);
    static nlohmann::json write(const SoundCues& v);
};

} // namespace sq
