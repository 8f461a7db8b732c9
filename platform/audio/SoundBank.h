#pragma once
// Every sound of the game, decoded once from the WAV files of one folder (content/sounds), looked
// up by name: "tap" is sounds/tap.wav. Loaded before the first scene; never changed after, so the
// audio thread reads it without a lock.
#include "platform/audio/SoundData.h"
#include "platform/core/Result.h"
#include "platform/scene/StringMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace sq {

class SoundBank {
public:
    // Reads every *.wav of FOLDER (a missing folder is an empty bank). A file that cannot be read
    // or decoded is left out and named in ERRORS ("sounds/x.wav: why; how to fix"); the others load.
    void loadFolder(const std::string& folder, std::vector<std::string>& errors);
    // Adds (or replaces) a decoded sound; tests and the bench build banks this way.
    void add(SoundData sound);

    // -1 when no sound has NAME.
    int find(std::string_view name) const;
    const SoundData& sound(int index) const { return sounds_[static_cast<std::size_t>(index)]; }
    int size() const { return static_cast<int>(sounds_.size()); }

private:
    std::vector<SoundData> sounds_;
    StringMap<int> index_;
};

} // namespace sq
