// One sound file as the sound bank reads it: any bytes through the WAV reader (PCM or IMA ADPCM),
// which refuses what it cannot decode and never reads past what it was given.
#include "platform/audio/WavReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sq::SoundData sound;
    (void)sq::decodeWav(std::span<const std::uint8_t>(data, size), sound);
    return 0;
}
