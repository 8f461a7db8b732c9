#pragma once
// Decodes a RIFF WAV file held in memory: PCM (8 or 16 bits) or IMA ADPCM (4 bits a sample, the
// game's own sounds), mono or stereo (mixed down to mono), 8000 to 96000 samples a second.
// Anything else is refused with a message that says what the file is and how to write it again; a
// damaged file (truncated chunk, no data, ADPCM blocks that do not match their format) is refused
// the same way. An ADPCM last block cut short is decoded as far as its bytes go.
#include "platform/audio/SoundData.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <span>

namespace sq {

// Fills OUT.sampleRate and OUT.samples from BYTES; OUT.name is left to the caller.
Status decodeWav(std::span<const std::uint8_t> bytes, SoundData& out);

} // namespace sq
