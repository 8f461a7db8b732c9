/*
 * Builds small RIFF/WAVE files in memory and checks what decodeWav makes of them: mono float
 * samples and a rate, or an error text. A test fills in a shape, a builder turns that into bytes
 * with correct headers unless the shape asks otherwise, and the decoder gets only the bytes. For
 * IMA ADPCM an encoder here produces both the blocks and the samples a decoder should recover from
 * them, so the comparison can be nearly exact. The refusal cases start from a shape that decodes
 * and spoil it in one place, then look for a fragment of the expected reason.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace sq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Files are put together in a string (GCC's overflow warning misfires on growing byte vectors)
void put32(std::string& b, std::uint32_t v) {
    // Lowest byte first, as RIFF numbers are stored: 0x01020304 goes out as 04 03 02 01. The cast
    // keeps only the low eight bits of each shifted value.
    for (int i = 0; i < 4; ++i) {
        b += static_cast<char>(v >> (8 * i));
    }
}
void put16(std::string& b, std::uint16_t v) {
    b += static_cast<char>(v);
    b += static_cast<char>(v >> 8);
}
// Appends exactly four characters, so T needs at least four and the blank in "fmt " counts as the
// fourth.
void tag(std::string& b, const char* t) {
    b.append(t, 4);
}

// The defaults alone make a valid file of two 16-bit mono samples, so a test sets just the fields
// its case is about.
struct WavShape {
    int encoding = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    Bytes samples = {0x00, 0x40, 0x00, 0xC0}; // 0.5, -0.5
    bool withFmt = true;
    bool withData = true;
    std::uint32_t dataSizeExtra = 0; // a data size beyond the bytes there are
    bool extraChunk = false;         // an odd-sized chunk before fmt, padded
    // IMA ADPCM: the fmt chunk's block size and its extension (none when samplesPerBlock is
    // empty), and the fact chunk's length (none when empty)
    int blockAlign = 0; // 0: the PCM frame size
    std::optional<int> samplesPerBlock;
    std::optional<std::uint32_t> fact;
};

// Lays out the chunks behind "WAVE" first and puts the RIFF header before them at the end, when
// their total size is known.
Bytes wav(const WavShape& s) {
    std::string body;
    tag(body, "WAVE");
    if (s.extraChunk) {
        tag(body, "LIST");
        // The declared size is 3 but 4 bytes follow: chunks start at even offsets, and the pad
        // byte is not counted in the size. A reader that skips only 3 bytes would look for the
        // next chunk one byte early.
        put32(body, 3);
        body.append("\1\2\3\0", 4);
    }
    if (s.withFmt) {
        tag(body, "fmt ");
        // The plain fmt chunk is 16 bytes. The extension adds a 2-byte length and a 2-byte
        // samples-per-block value, which makes 20.
        put32(body, s.samplesPerBlock ? 20 : 16);
        put16(body, static_cast<std::uint16_t>(s.encoding));
        put16(body, static_cast<std::uint16_t>(s.channels));
        put32(body, static_cast<std::uint32_t>(s.rate));
        put32(body, static_cast<std::uint32_t>(s.rate * s.channels * s.bits / 8));
        // For PCM this is one frame, so 16-bit stereo gives 2 * 16 / 8 = 4 bytes. ADPCM shapes set
        // blockAlign, because a block there holds many samples.
        put16(body, static_cast<std::uint16_t>(s.blockAlign != 0 ? s.blockAlign : s.channels * s.bits / 8));
        put16(body, static_cast<std::uint16_t>(s.bits));
        if (s.samplesPerBlock) {
            put16(body, 2);
            put16(body, static_cast<std::uint16_t>(*s.samplesPerBlock));
        }
    }
    if (s.fact) {
        tag(body, "fact");
        put32(body, 4);
        put32(body, *s.fact);
    }
    if (s.withData) {
        tag(body, "data");
        // Only the declared size grows by dataSizeExtra, not the bytes, so the chunk claims to
        // reach beyond the file. No pad byte follows odd-sized data either: the 8-bit case ends
        // right after its third sample.
        put32(body, static_cast<std::uint32_t>(s.samples.size()) + s.dataSizeExtra);
        body.append(s.samples.begin(), s.samples.end());
    }
    std::string file;
    tag(file, "RIFF");
    // The RIFF size counts everything after itself, the "WAVE" tag included.
    put32(file, static_cast<std::uint32_t>(body.size()));
    file += body;
    return Bytes(file.begin(), file.end());
}

// A small IMA ADPCM encoder (the usual search: sign, then the step's bits from the largest), so
// that the cases below are known waveforms; it tracks the decoder's state exactly
constexpr std::array<int, 89> kSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the low three bits of a code, without the sign. Codes 0 to 3 shrink the step by one
// place in the table, and codes 4 to 7 grow it by 2 to 8 places.
constexpr std::array<int, 8> kIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8};

// Returns the 4-bit code for SAMPLE and moves predictor and index on as a decoder would after
// reading it. With predictor 0, index 0 and sample 100 the step is 7: the parts 7, 3 and 1 all
// fit, the code is 7, the predictor becomes 11 and the index 8.
int encodeSample(int sample, int& predictor, int& index) {
    const int step = kSteps[static_cast<std::size_t>(index)];
    int delta = sample - predictor;
    int code = delta < 0 ? 8 : 0;
    delta = std::abs(delta);
    // A decoder adds an eighth of the step whatever the code, so code 0 still moves the predictor.
    // Leaving this out would make the tracked state drift from the decoded one.
    int diff = step >> 3;
    for (const auto& [bit, part] : {std::pair{4, step}, std::pair{2, step >> 1}, std::pair{1, step >> 2}}) {
        if (delta >= part) {
            code |= bit;
            delta -= part;
            diff += part;
        }
    }
    // Both clamps belong to the decoder's state as well: the predictor stays a 16-bit sample and
    // the index stays inside the 89 steps.
    predictor = std::clamp(code & 8 ? predictor - diff : predictor + diff, -32768, 32767);
    index = std::clamp(index + kIndexSteps[static_cast<std::size_t>(code & 7)], 0, 88);
    return code;
}

// CHANNELS (each the same length) as blocks of BLOCK_ALIGN bytes, the last one padded; DECODED
// gets what a decoder makes of them, the channels averaged
Bytes adpcmBlocks(const std::vector<std::vector<int>>& channels, int blockAlign,
                  std::vector<double>& decoded) {
    const std::size_t count = channels.size();
    // Each channel spends 4 bytes on its header, and each remaining byte holds two codes. The
    // extra 1 is the sample in the header itself: 256 bytes mono give 252 * 2 + 1 = 505, and 512
    // bytes stereo give 504 * 2 / 2 + 1 = 505 per channel.
    const std::size_t perBlock = (static_cast<std::size_t>(blockAlign) - 4 * count) * 2 / count + 1;
    std::vector<int> predictor(count);
    // The index runs on from block to block and is written into each header, while the predictor
    // starts afresh from a true sample.
    std::vector<int> index(count, 0);
    std::string out;
    decoded.assign(channels[0].size(), 0.0);
    for (std::size_t first = 0; first < channels[0].size(); first += perBlock) {
        std::vector<std::vector<int>> codes(count);
        for (std::size_t c = 0; c < count; ++c) {
            // The block's first sample is stored whole, so it decodes without error and whatever
            // error has built up ends at the block boundary.
            predictor[c] = channels[c][first];
            put16(out, static_cast<std::uint16_t>(predictor[c]));
            out += static_cast<char>(index[c]);
            out += '\0';
            decoded[first] += predictor[c] / static_cast<double>(count);
            for (std::size_t i = first + 1; i < first + perBlock; ++i) {
                if (i < channels[c].size()) {
                    codes[c].push_back(encodeSample(channels[c][i], predictor[c], index[c]));
                    decoded[i] += predictor[c] / static_cast<double>(count);
                } else {
                    // Past the end of the waveform zero codes fill up the block. They skip
                    // encodeSample and add nothing to decoded, which keeps the length of the
                    // waveform.
                    codes[c].push_back(0);
                }
            }
        }
        // Groups of eight codes, channel after channel
        for (std::size_t g = 0; g < (perBlock - 1) / 8; ++g) {
            // Each channel in turn gives 4 bytes, that is eight codes, so stereo alternates 4
            // bytes left and 4 bytes right.
            for (std::size_t c = 0; c < count; ++c) {
                for (std::size_t k = 0; k < 8; k += 2) {
                    // The earlier code goes into the low half of the byte: codes 3 and 10 become
                    // 0xA3.
                    out += static_cast<char>(codes[c][g * 8 + k] | codes[c][g * 8 + k + 1] << 4);
                }
            }
        }
    }
    return Bytes(out.begin(), out.end());
}

// N samples rounded to whole numbers, with PERIOD in samples. A negative amplitude gives the same
// tone upside down.
std::vector<int> sine(std::size_t n, double amplitude, double period) {
    std::vector<int> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<int>(
            std::lround(amplitude * std::sin(6.283185307 * static_cast<double>(i) / period)));
    }
    return out;
}

// A known waveform as an ADPCM file: BLOCK_ALIGN-byte blocks, with the fmt extension and fact
WavShape adpcm(const std::vector<std::vector<int>>& channels, int blockAlign, std::vector<double>& decoded) {
    WavShape s;
    s.encoding = 0x11;
    s.channels = static_cast<int>(channels.size());
    s.bits = 4;
    s.blockAlign = blockAlign;
    s.samplesPerBlock = (blockAlign - 4 * s.channels) * 2 / s.channels + 1;
    // The length of one channel, not the sum over channels. It tells the decoder where the padding
    // starts: 2000 samples in blocks of 505 fill four blocks, and the last 20 of their 2020
    // samples are padding.
    s.fact = static_cast<std::uint32_t>(channels[0].size());
    s.samples = adpcmBlocks(channels, blockAlign, decoded);
    return s;
}

WavShape adpcm(const std::vector<std::vector<int>>& channels, int blockAlign) {
    std::vector<double> decoded;
    return adpcm(channels, blockAlign, decoded);
}

TEST(WavReader, DecodesToMonoFloatsWhateverTheLayout) {
    struct Case {
        const char* what;
        WavShape shape;
        std::vector<float> expected;
    };
    WavShape stereo;
    stereo.channels = 2; // left 0.5 right -0.5, then left -0.5 right -0.5
    stereo.samples = {0x00, 0x40, 0x00, 0xC0, 0x00, 0xC0, 0x00, 0xC0};
    WavShape eightBit;
    eightBit.bits = 8;
    // 8-bit samples are unsigned around 128, so 192 is 64 / 128 = 0.5 and 64 is -0.5.
    eightBit.samples = {128, 192, 64};
    WavShape padded;
    padded.extraChunk = true;
    const Case cases[] = {
        {"16-bit mono", WavShape{}, {0.5f, -0.5f}},
        {"stereo mixed down", stereo, {0.0f, -0.5f}},
        {"8-bit", eightBit, {0.0f, 0.5f, -0.5f}},
        {"an odd chunk skipped with its pad byte", padded, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SoundData sound;
        const Bytes bytes = wav(c.shape);
        // The second decode runs only when the first has failed, to put its reason into the
        // message.
        ASSERT_TRUE(decodeWav(bytes, sound).ok()) << c.what << ": " << decodeWav(bytes, sound).error;
        EXPECT_EQ(sound.sampleRate, c.shape.rate) << c.what;
        ASSERT_EQ(sound.samples.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(sound.samples[i], c.expected[i], 1e-4f) << c.what << " sample " << i;
        }
    }
}

// Known waveforms through the encoder above and back: exactly what the encoder's own decoding
// gives, as long as the waveform was, and near the waveform
TEST(WavReader, DecodesImaAdpcmBlocksToTheirWaveform) {
    struct Case {
        const char* what;
        WavShape shape;
        std::vector<double> decoded;  // as 16-bit samples
        std::vector<double> waveform; // what was encoded
    };
    const std::vector<int> tone = sine(2000, 12000.0, 37.0);
    // Opposite in sign to tone and of another size, so the mix has amplitude (12000 - 3000) / 2 =
    // 4500. Taking one channel alone, or swapping groups between the channels, would show.
    const std::vector<int> quiet = sine(2000, -3000.0, 37.0);
    // Fills four blocks of 505 to the last sample, so that without a fact chunk the blocks hold
    // just the waveform and no padding.
    const std::vector<int> fourBlocks = sine(4 * 505, 12000.0, 37.0);
    std::vector<double> mono;
    std::vector<double> oneBlock;
    std::vector<double> mixed;
    std::vector<double> whole;
    const WavShape padded = adpcm({tone}, 256, mono);
    const WavShape longBlock = adpcm({tone}, 1024, oneBlock);
    const WavShape stereo = adpcm({tone, quiet}, 512, mixed);
    WavShape noFact = adpcm({fourBlocks}, 256, whole);
    noFact.fact.reset();
    WavShape cutShort = padded;
    cutShort.samples.resize(3 * 256 + 4 + 2 * 4); // the last block: its header and two groups
    // Three whole blocks, the header sample of the fourth and 16 codes from its 8 remaining bytes:
    // 1515 + 1 + 16 = 1532. The fact chunk still says 2000, so here the bytes must set the length.
    const std::size_t cutLength = 3 * 505 + 1 + 16;
    std::vector<double> mixedWaveform(tone.size());
    for (std::size_t i = 0; i < tone.size(); ++i) {
        mixedWaveform[i] = (tone[i] + quiet[i]) / 2.0;
    }
    const std::vector<double> waveform(tone.begin(), tone.end());
    const Case cases[] = {
        {"mono, 256-byte blocks, the last one padded", padded, mono, waveform},
        {"mono, one long block", longBlock, oneBlock, waveform},
        {"stereo, groups in turn, mixed down", stereo, mixed, mixedWaveform},
        {"no fact: every sample of the blocks", noFact, whole, {fourBlocks.begin(), fourBlocks.end()}},
        {"the last block cut short: decoded as far as it goes",
         cutShort,
         {mono.begin(), mono.begin() + cutLength},
         {waveform.begin(), waveform.begin() + cutLength}},
    };
    for (const Case& c : cases) {
        SoundData sound;
        const Bytes bytes = wav(c.shape);
        ASSERT_TRUE(decodeWav(bytes, sound).ok()) << c.what << ": " << decodeWav(bytes, sound).error;
        EXPECT_EQ(sound.sampleRate, 22050) << c.what;
        ASSERT_EQ(sound.samples.size(), c.decoded.size()) << c.what;
        double error = 0.0;
        double signal = 0.0;
        for (std::size_t i = 0; i < c.decoded.size(); ++i) {
            // Back to the 16-bit scale in which decoded and waveform are kept.
            const double got = sound.samples[i] * 32768.0;
            ASSERT_NEAR(got, c.decoded[i], 0.01) << c.what << " sample " << i;
            error += (got - c.waveform[i]) * (got - c.waveform[i]);
            signal += c.waveform[i] * c.waveform[i];
        }
        // The first samples are far off while the step grows from its least; then it follows closely
        EXPECT_GT(10.0 * std::log10(signal / error), 20.0) << c.what;
    }
}

// The ADPCM bases hold 1000 samples a channel in two blocks, so the second block's header starts
// at byte 256 (mono). A step index is the third byte of a channel header: 256 + 2 in the second
// mono block, 4 + 2 for the right channel. Block sizes 258 and 260 fail because 254 and 252 bytes
// after the headers are no whole number of 4-byte groups per channel; 1017 is what 512 bytes would
// hold in mono.
TEST(WavReader, RefusesWhatItCannotPlayWithTheReason) {
    struct Case {
        const char* what;
        WavShape shape;
        std::string says;
    };
    auto with = [](auto change) {
        WavShape s;
        change(s);
        return s;
    };
    const std::vector<int> tone = sine(1000, 8000.0, 50.0);
    auto adpcmWith = [&](auto change) {
        WavShape s = adpcm({tone}, 256);
        change(s);
        return s;
    };
    auto stereoWith = [&](auto change) {
        WavShape s = adpcm({tone, tone}, 512);
        change(s);
        return s;
    };
    const Case cases[] = {
        {"floats", with([](WavShape& s) { s.encoding = 3; }), "neither PCM (1) nor IMA ADPCM"},
        {"24-bit", with([](WavShape& s) { s.bits = 24; }), "24-bit samples"},
        {"six channels", with([](WavShape& s) { s.channels = 6; }), "6 channels"},
        {"rate far too high", with([](WavShape& s) { s.rate = 384000; }), "384000 samples a second"},
        {"no fmt", with([](WavShape& s) { s.withFmt = false; }), "no \"fmt \" chunk"},
        {"no data", with([](WavShape& s) { s.withData = false; }), "no \"data\" chunk"},
        {"empty data", with([](WavShape& s) { s.samples.clear(); }), "holds no samples"},
        {"cut short", with([](WavShape& s) { s.dataSizeExtra = 1000; }), "runs past the end"},
        {"ADPCM of 3 bits", adpcmWith([](WavShape& s) { s.bits = 3; }), "IMA ADPCM with 3-bit samples"},
        {"ADPCM mono block of 258 bytes", adpcmWith([](WavShape& s) { s.blockAlign = 258; }),
         "blocks of 258 bytes do not fit 1 channel(s)"},
        {"ADPCM stereo block of 260 bytes", stereoWith([](WavShape& s) { s.blockAlign = 260; }),
         "blocks of 260 bytes do not fit 2 channel(s)"},
        {"ADPCM block no bigger than its header", adpcmWith([](WavShape& s) { s.blockAlign = 4; }),
         "blocks of 4 bytes do not fit"},
        {"ADPCM samples per block off by one", adpcmWith([](WavShape& s) { s.samplesPerBlock = 506; }),
         "506 samples per block do not match IMA ADPCM blocks of 256 bytes (they hold 505)"},
        {"ADPCM stereo samples per block of mono", stereoWith([](WavShape& s) { s.samplesPerBlock = 1017; }),
         "1017 samples per block do not match IMA ADPCM blocks of 512 bytes (they hold 505)"},
        {"ADPCM without the fmt extension", adpcmWith([](WavShape& s) { s.samplesPerBlock.reset(); }),
         "no samples-per-block extension"},
        {"ADPCM step index 89 in the second block", adpcmWith([](WavShape& s) { s.samples[256 + 2] = 89; }),
         "IMA ADPCM block 1: step index 89 is out of range 0-88"},
        {"ADPCM step index 255 in the right channel", stereoWith([](WavShape& s) { s.samples[6] = 255; }),
         "IMA ADPCM block 0: step index 255 is out of range 0-88"},
        {"ADPCM last block shorter than its header",
         adpcmWith([](WavShape& s) { s.samples.resize(256 + 3); }),
         "the last IMA ADPCM block is 3 bytes, shorter than its header"},
        {"ADPCM fact of no samples", adpcmWith([](WavShape& s) { s.fact = 0; }), "holds no samples"},
        {"ADPCM without data bytes", adpcmWith([](WavShape& s) { s.samples.clear(); }), "holds no samples"},
    };
    for (const Case& c : cases) {
        SoundData sound;
        const Status s = decodeWav(wav(c.shape), sound);
        EXPECT_NE(s.error.find(c.says), std::string::npos) << c.what << ": " << s.error;
    }
    SoundData sound;
    // Twelve bytes, as many as a RIFF header with its "WAVE" tag, so the text is refused for what
    // it says and not for being short.
    const Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    EXPECT_NE(decodeWav(text, sound).error.find("not a WAV file"), std::string::npos);
    EXPECT_FALSE(decodeWav(Bytes{}, sound).ok());
}

} // namespace
} // namespace sq
