#include "platform/audio/WavReader.h"

#include <string>

namespace sq {

namespace {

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
};

Status checkFormat(const Format& f) {
    const std::string rewrite = "; write it again as 16-bit PCM, mono or stereo, 8000-96000 Hz";
    if (!f.found) {
        return Status::failure("no \"fmt \" chunk before the samples" + rewrite);
    }
    if (f.encoding != 1) {
        return Status::failure("encoding " + std::to_string(f.encoding) + " is not PCM (1)" + rewrite);
    }
    if (f.channels != 1 && f.channels != 2) {
        return Status::failure(std::to_string(f.channels) + " channels" + rewrite);
    }
    if (f.bits != 8 && f.bits != 16) {
        return Status::failure(std::to_string(f.bits) + "-bit samples" + rewrite);
    }
    if (f.rate < 8000 || f.rate > 96000) {
        return Status::failure(std::to_string(f.rate) + " samples a second" + rewrite);
    }
    return {};
}

} // namespace

Status decodeWav(std::span<const std::uint8_t> bytes, SoundData& out) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        return Status::failure("not a WAV file (it does not start with RIFF....WAVE)");
    }
    // Chunks one after the other, each padded to an even length; fmt must come before data
    Format format;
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
            format = {true, read16(bytes, body), read16(bytes, body + 2),
                      static_cast<int>(read32(bytes, body + 4)), read16(bytes, body + 14)};
        } else if (tagIs(bytes, at, "data")) {
            if (Status s = checkFormat(format); !s.ok()) {
                return s;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(format.channels * format.bits / 8);
            const std::size_t frames = size / frameBytes;
            if (frames == 0) {
                return Status::failure("the \"data\" chunk holds no samples");
            }
            // Decoded to mono floats: the channels averaged
            out.sampleRate = format.rate;
            out.samples.assign(frames, 0.0f);
            for (std::size_t i = 0; i < frames; ++i) {
                float sum = 0.0f;
                for (int c = 0; c < format.channels; ++c) {
                    const std::size_t s =
                        body + i * frameBytes + static_cast<std::size_t>(c * format.bits / 8);
                    sum += format.bits == 16
                               ? static_cast<float>(static_cast<std::int16_t>(read16(bytes, s))) / 32768.0f
                               : (static_cast<float>(bytes[s]) - 128.0f) / 128.0f;
                }
                out.samples[i] = sum / static_cast<float>(format.channels);
            }
            return {};
        }
        at = body + size + (size & 1u);
    }
    return Status::failure(format.found
                               ? "no \"data\" chunk (the file holds no samples)"
                               : "no \"fmt \" chunk (the file does not say how its samples are written)");
}

} // namespace sq
