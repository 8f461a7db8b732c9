// IMA ADPCM as WAVE format 0x0011 stores it: the data is a row of blocks of nBlockAlign bytes.
// Each block starts with a 4-byte header per channel (its first sample as int16, its step index
// 0-88, a zero byte), then 4-byte groups in turn per channel, each group eight 4-bit codes, low
// nibble first. A block holds 1 + 8 * (nBlockAlign / channels - 4) / 4 samples per channel; the
// fmt extension repeats that figure and the "fact" chunk gives the file's length in samples (the
// last block is padded or cut short).
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace sq {

namespace {

constexpr int kPcm = 1;
constexpr int kImaAdpcm = 0x11;

std::uint32_t read32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t read16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

struct Format {
    bool found = false;
    int encoding = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
    int samplesPerBlock = 0; // IMA ADPCM only: 0 when the fmt chunk has no extension
};

struct AdpcmState {
    int predictor = 0;
    int index = 0;
};

constexpr std::array<int, 89> kStepSizes = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr std::array<int, 16> kIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

int decodeNibble(AdpcmState& s, int code) {
    const int step = kStepSizes[static_cast<std::size_t>(s.index)];
    int diff = step >> 3;
    if (code & 1) {
        diff += step >> 2;
    }
    if (code & 2) {
        diff += step >> 1;
    }
    if (code & 4) {
        diff += step;
    }
    s.predictor = std::clamp(code & 8 ? s.predictor - diff : s.predictor + diff, -32768, 32767);
    s.index = std::clamp(s.index + kIndexSteps[static_cast<std::size_t>(code)], 0, 88);
    return s.predictor;
}

const char* const kRewrite = "; write it again as 16-bit PCM or IMA ADPCM, mono or stereo, 8000-96000 Hz";

Status checkFormat(const Format& f) {
    const std::string rewrite = kRewrite;
    if (!f.found) {
        return Status::failure("no \"fmt \" chunk before the samples" + rewrite);
    }
    if (f.encoding != kPcm && f.encoding != kImaAdpcm) {
        return Status::failure("encoding " + std::to_string(f.encoding) +
                               " is neither PCM (1) nor IMA ADPCM (17)" + rewrite);
    }
    if (f.channels != 1 && f.channels != 2) {
        return Status::failure(std::to_string(f.channels) + " channels" + rewrite);
    }
    if (f.encoding == kPcm && f.bits != 8 && f.bits != 16) {
        return Status::failure(std::to_string(f.bits) + "-bit samples" + rewrite);
    }
    if (f.rate < 8000 || f.rate > 96000) {
        return Status::failure(std::to_string(f.rate) + " samples a second" + rewrite);
    }
    if (f.encoding != kImaAdpcm) {
        return {};
    }
    // The block layout: a header of 4 bytes per channel, then whole 4-byte groups per channel
    if (f.bits != 4) {
        return Status::failure("IMA ADPCM with " + std::to_string(f.bits) + "-bit samples; it has 4");
    }
    const int header = 4 * f.channels;
    if (f.blockAlign <= header || (f.blockAlign - header) % header != 0) {
        return Status::failure("IMA ADPCM blocks of " + std::to_string(f.blockAlign) + " bytes do not fit " +
                               std::to_string(f.channels) + " channel(s): a block is " +
                               std::to_string(header) + " header bytes and then groups of " +
                               std::to_string(header) + " bytes");
    }
    const int fits = (f.blockAlign - header) * 2 / f.channels + 1;
    if (f.samplesPerBlock != fits) {
        return Status::failure(
            f.samplesPerBlock == 0
                ? "the IMA ADPCM \"fmt \" chunk has no samples-per-block extension"
                : std::to_string(f.samplesPerBlock) + " samples per block do not match IMA ADPCM blocks of " +
                      std::to_string(f.blockAlign) + " bytes (they hold " + std::to_string(fits) + ")");
    }
    return {};
}

// 16-bit or 8-bit PCM, the channels averaged
Status decodePcm(std::span<const std::uint8_t> data, const Format& format, SoundData& out) {
    const std::size_t frameBytes = static_cast<std::size_t>(format.channels * format.bits / 8);
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0) {
        return Status::failure("the \"data\" chunk holds no samples");
    }
    out.samples.assign(frames, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < format.channels; ++c) {
            const std::size_t s = i * frameBytes + static_cast<std::size_t>(c * format.bits / 8);
            sum += format.bits == 16
                       ? static_cast<float>(static_cast<std::int16_t>(read16(data, s))) / 32768.0f
                       : (static_cast<float>(data[s]) - 128.0f) / 128.0f;
        }
        out.samples[i] = sum / static_cast<float>(format.channels);
    }
    return {};
}

// IMA ADPCM blocks (checkFormat has checked their layout), the channels averaged; FRAMES is the
// fact chunk's length when the file has one
Status decodeAdpcm(std::span<const std::uint8_t> data, const Format& format,
                   std::optional<std::size_t> frames, SoundData& out) {
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    const std::size_t header = 4 * channels;
    const std::size_t align = static_cast<std::size_t>(format.blockAlign);
    const std::size_t perBlock = static_cast<std::size_t>(format.samplesPerBlock);
    const std::size_t lastBytes = data.size() % align;
    if (lastBytes != 0 && lastBytes < header) {
        return Status::failure("the last IMA ADPCM block is " + std::to_string(lastBytes) +
                               " bytes, shorter than its header (is the file cut short?)");
    }
    // What the blocks hold: whole blocks, then a cut-short last one as far as its whole groups go
    const std::size_t held =
        data.size() / align * perBlock + (lastBytes == 0 ? 0 : 1 + (lastBytes - header) / header * 8);
    const std::size_t total = std::min(frames.value_or(held), held);
    if (total == 0) {
        return Status::failure("the \"data\" chunk holds no samples");
    }
    out.samples.assign(total, 0.0f);
    const float scale = 1.0f / (32768.0f * static_cast<float>(channels));
    for (std::size_t block = 0, first = 0; first < total; ++block, first += perBlock) {
        const std::span<const std::uint8_t> bytes =
            data.subspan(block * align, std::min(align, data.size() - block * align));
        const std::size_t count = std::min(perBlock, total - first);
        for (std::size_t c = 0; c < channels; ++c) {
            // The header: the block's first sample as it is, and where the step starts
            AdpcmState state{static_cast<std::int16_t>(read16(bytes, 4 * c)), bytes[4 * c + 2]};
            if (state.index > 88) {
                return Status::failure("IMA ADPCM block " + std::to_string(block) + ": step index " +
                                       std::to_string(state.index) + " is out of range 0-88");
            }
            out.samples[first] += static_cast<float>(state.predictor) * scale;
            // Then this channel's groups: group g of the channel sits at header + (g * channels + c) * 4
            for (std::size_t i = 1; i < count; ++i) {
                const std::size_t code = i - 1;
                const std::size_t at = header + ((code / 8) * channels + c) * 4 + (code % 8) / 2;
                const int nibble = code % 2 == 0 ? bytes[at] & 0x0F : bytes[at] >> 4;
                out.samples[first + i] += static_cast<float>(decodeNibble(state, nibble)) * scale;
            }
        }
    }
    return {};
}

} // namespace

Status decodeWav(std::span<const std::uint8_t> bytes, SoundData& out) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        return Status::failure("not a WAV file (it does not start with RIFF....WAVE)");
    }
    // Chunks one after the other, each padded to an even length; fmt (and fact) before data
    Format format;
    std::optional<std::size_t> factFrames;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = read32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            return Status::failure("chunk \"" + std::string(bytes.begin() + at, bytes.begin() + at + 4) +
                                   "\" runs past the end of the file (is it cut short?)");
        }
        if (tagIs(bytes, at, "fmt ")) {
            if (size < 16) {
                return Status::failure("the \"fmt \" chunk is " + std::to_string(size) +
                                       " bytes; it needs 16");
            }
            format = {true,
                      read16(bytes, body),
                      read16(bytes, body + 2),
                      static_cast<int>(read32(bytes, body + 4)),
                      read16(bytes, body + 14),
                      read16(bytes, body + 12),
                      size >= 20 && read16(bytes, body + 16) >= 2 ? read16(bytes, body + 18) : 0};
        } else if (tagIs(bytes, at, "fact") && size >= 4) {
            factFrames = read32(bytes, body);
        } else if (tagIs(bytes, at, "data")) {
            if (Status s = checkFormat(format); !s.ok()) {
                return s;
            }
            out.sampleRate = format.rate;
            const std::span<const std::uint8_t> data = bytes.subspan(body, size);
            return format.encoding == kPcm ? decodePcm(data, format, out)
                                           : decodeAdpcm(data, format, factFrames, out);
        }
        at = body + size + (size & 1u);
    }
    return Status::failure(format.found
                               ? "no \"data\" chunk (the file holds no samples)"
                               : "no \"fmt \" chunk (the file does not say how its samples are written)");
}

} // namespace sq
