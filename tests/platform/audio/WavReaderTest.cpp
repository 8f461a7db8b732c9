#include "platform/audio/WavReader.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Files are put together in a string (GCC's overflow warning misfires on growing byte vectors)
void put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b += static_cast<char>(v >> (8 * i));
    }
}
void put16(std::string& b, std::uint16_t v) {
    b += static_cast<char>(v);
    b += static_cast<char>(v >> 8);
}
void tag(std::string& b, const char* t) {
    b.append(t, 4);
}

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
};

Bytes wav(const WavShape& s) {
    std::string body;
    tag(body, "WAVE");
    if (s.extraChunk) {
        tag(body, "LIST");
        put32(body, 3);
        body.append("\1\2\3\0", 4);
    }
    if (s.withFmt) {
        tag(body, "fmt ");
        put32(body, 16);
        put16(body, static_cast<std::uint16_t>(s.encoding));
        put16(body, static_cast<std::uint16_t>(s.channels));
        put32(body, static_cast<std::uint32_t>(s.rate));
        put32(body, static_cast<std::uint32_t>(s.rate * s.channels * s.bits / 8));
        put16(body, static_cast<std::uint16_t>(s.channels * s.bits / 8));
        put16(body, static_cast<std::uint16_t>(s.bits));
    }
    if (s.withData) {
        tag(body, "data");
        put32(body, static_cast<std::uint32_t>(s.samples.size()) + s.dataSizeExtra);
        body.append(s.samples.begin(), s.samples.end());
    }
    std::string file;
    tag(file, "RIFF");
    put32(file, static_cast<std::uint32_t>(body.size()));
    file += body;
    return Bytes(file.begin(), file.end());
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
        ASSERT_TRUE(decodeWav(bytes, sound).ok()) << c.what << ": " << decodeWav(bytes, sound).error;
        EXPECT_EQ(sound.sampleRate, c.shape.rate) << c.what;
        ASSERT_EQ(sound.samples.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(sound.samples[i], c.expected[i], 1e-4f) << c.what << " sample " << i;
        }
    }
}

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
    const Case cases[] = {
        {"compressed", with([](WavShape& s) { s.encoding = 3; }), "not PCM"},
        {"24-bit", with([](WavShape& s) { s.bits = 24; }), "24-bit samples"},
        {"six channels", with([](WavShape& s) { s.channels = 6; }), "6 channels"},
        {"rate far too high", with([](WavShape& s) { s.rate = 384000; }), "384000 samples a second"},
        {"no fmt", with([](WavShape& s) { s.withFmt = false; }), "no \"fmt \" chunk"},
        {"no data", with([](WavShape& s) { s.withData = false; }), "no \"data\" chunk"},
        {"empty data", with([](WavShape& s) { s.samples.clear(); }), "holds no samples"},
        {"cut short", with([](WavShape& s) { s.dataSizeExtra = 1000; }), "runs past the end"},
    };
    for (const Case& c : cases) {
        SoundData sound;
        const Status s = decodeWav(wav(c.shape), sound);
        EXPECT_NE(s.error.find(c.says), std::string::npos) << c.what << ": " << s.error;
    }
    SoundData sound;
    const Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    EXPECT_NE(decodeWav(text, sound).error.find("not a WAV file"), std::string::npos);
    EXPECT_FALSE(decodeWav(Bytes{}, sound).ok());
}

} // namespace
} // namespace sq
