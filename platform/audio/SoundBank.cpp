/*
 * Fills the bank from a folder's WAV files and maps each name to an index into the sound list.
 * loadFolder() decodes file by file and passes each success to add(), which keeps list and map in
 * step; find() gives the index that sound() takes.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/WavReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sq {

void SoundBank::loadFolder(const std::string& folder, std::vector<std::string>& errors) {
    // With an error code, the folder checks report failure here instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return;
    }
    // In name order, so that a run's messages come out the same every time
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The match is exact, so a file ending in ".WAV" is passed over without a message.
        if (entry.path().extension() == ".wav") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string shown = "sounds/" + file.filename().string();
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            errors.push_back(shown + ": cannot be opened; check that it can be read");
            continue;
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        SoundData sound;
        if (Status s = decodeWav(bytes, sound); !s.ok()) {
            errors.push_back(shown + ": " + s.error);
            continue;
        }
        sound.name = file.stem().string();
        add(std::move(sound));
    }
}

void SoundBank::add(SoundData sound) {
    if (const auto it = index_.find(sound.name); it != index_.end()) {
        // Replacing in place keeps the index, so one looked up earlier now gives the new sound.
        sounds_[static_cast<std::size_t>(it->second)] = std::move(sound);
        return;
    }
    // The size before the push is the new sound's index, and the name must be read before the
    // sound is moved away.
    index_[sound.name] = size();
    sounds_.push_back(std::move(sound));
}

int SoundBank::find(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

} // namespace sq
