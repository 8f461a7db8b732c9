#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace sq {
namespace {

constexpr int kRate = 1000; // one sample a millisecond: fades are 6 samples long

// A bank of a steady full-scale sound (the hardest to start and stop without a click), a short
// one-shot of 100 ms and a ramp for reading positions.
struct MixerFixture : ::testing::Test {
    MixerFixture() {
        bank.add({"steady", kRate, std::vector<float>(2000, 1.0f)});
        bank.add({"short", kRate, std::vector<float>(100, 0.5f)});
    }

    std::vector<std::int16_t> run(int samples) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(samples));
        mixer.mix(out.data(), samples);
        return out;
    }
    static int largestJump(const std::vector<std::int16_t>& out, std::int16_t before = 0) {
        int largest = std::abs(out.front() - before);
        for (std::size_t i = 1; i < out.size(); ++i) {
            largest = std::max(largest, std::abs(out[i] - out[i - 1]));
        }
        return largest;
    }

    SoundBank bank;
    Mixer mixer{bank, kRate};
    const int steady = 0;
    const int shortSound = 1;
    // The most one sample may move while a voice fades: a fade step of full scale, and rounding
    const int fadeJump = static_cast<int>(32767.0f / (Mixer::kFadeSeconds * kRate)) + 2;
};

TEST_F(MixerFixture, StartsStopsAndStealsWithoutAClick) {
    const VoiceHandle first = mixer.play(steady, {true, 1.0f, 1.0f});
    std::vector<std::int16_t> out = run(50);
    EXPECT_LE(largestJump(out), fadeJump) << "start";
    EXPECT_EQ(out.back(), 32767);

    // The other seven voices taken by one-shots: the next sound steals the oldest one-shot, and
    // the steady loop goes on untouched
    for (int i = 0; i < Mixer::kVoiceCount - 1; ++i) {
        mixer.play(steady, {false, 0.0f, 1.0f});
    }
    mixer.play(steady, {false, 0.0f, 1.0f});
    EXPECT_TRUE(mixer.playing(first));

    mixer.stop(first);
    std::vector<std::int16_t> after = run(50);
    EXPECT_LE(largestJump(after, out.back()), fadeJump) << "stop";
    EXPECT_EQ(after.back(), 0);
    EXPECT_FALSE(mixer.playing(first));
}

TEST_F(MixerFixture, AStolenVoiceFadesOutInsteadOfStoppingDead) {
    for (int i = 0; i < Mixer::kVoiceCount; ++i) {
        mixer.play(steady, {true, i == 0 ? 1.0f : 0.0f, 1.0f});
    }
    run(20);
    const std::int16_t loud = run(1).back();
    ASSERT_EQ(loud, 32767);
    // Every voice is a loop: the oldest (the loud one) is taken, and a silent sound starts in it
    mixer.play(steady, {false, 0.0f, 1.0f});
    const std::vector<std::int16_t> out = run(20);
    EXPECT_LE(largestJump(out, loud), fadeJump);
    EXPECT_EQ(out.back(), 0);
}

TEST_F(MixerFixture, StealingTakesAFadingVoiceThenTheOldestOneShotThenTheOldestLoop) {
    struct Case {
        const char* what;
        std::vector<bool> loops; // the eight voices, oldest first
        int stopped;             // a voice stopped beforehand, or -1
        int stolen;
    };
    const Case cases[] = {
        {"all loops: the oldest", {true, true, true, true, true, true, true, true}, -1, 0},
        {"one-shots before loops", {true, true, false, true, false, true, true, true}, -1, 2},
        {"a fading voice before all", {false, false, false, false, true, false, false, false}, 4, 4},
    };
    for (const Case& c : cases) {
        Mixer fresh(bank, kRate);
        std::vector<VoiceHandle> voices;
        for (const bool loop : c.loops) {
            voices.push_back(fresh.play(steady, {loop, 0.5f, 1.0f}));
        }
        if (c.stopped >= 0) {
            fresh.stop(voices[static_cast<std::size_t>(c.stopped)]);
        }
        const VoiceHandle newcomer = fresh.play(shortSound, {});
        EXPECT_EQ(newcomer.slot, voices[static_cast<std::size_t>(c.stolen)].slot) << c.what;
        for (std::size_t i = 0; i < voices.size(); ++i) {
            const bool expectPlaying = static_cast<int>(i) != c.stolen && static_cast<int>(i) != c.stopped;
            EXPECT_EQ(fresh.playing(voices[i]), expectPlaying) << c.what << " voice " << i;
        }
        // The stolen voice's old handle no longer reaches the slot
        fresh.stop(voices[static_cast<std::size_t>(c.stolen)]);
        EXPECT_TRUE(fresh.playing(newcomer)) << c.what;
    }
}

TEST_F(MixerFixture, OneShotsEndOnTheirLastSampleAtTheirPitchLoopsGoOn) {
    struct Case {
        float pitch;
        int endsAfter; // samples of output
    };
    for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}}) {
        Mixer fresh(bank, kRate);
        const VoiceHandle voice = fresh.play(shortSound, {false, 1.0f, c.pitch});
        std::vector<std::int16_t> out(static_cast<std::size_t>(c.endsAfter - 1));
        fresh.mix(out.data(), c.endsAfter - 1);
        EXPECT_TRUE(fresh.playing(voice)) << "pitch " << c.pitch;
        fresh.mix(out.data(), 2);
        EXPECT_FALSE(fresh.playing(voice)) << "pitch " << c.pitch;
        EXPECT_EQ(fresh.busyVoices(), 0);
    }
    const VoiceHandle loop = mixer.play(shortSound, {true, 1.0f, 1.0f});
    const std::vector<std::int16_t> out = run(1000);
    EXPECT_TRUE(mixer.playing(loop));
    EXPECT_EQ(out.back(), 16384) << "a loop of a steady half keeps its level across its seam";
}

// Without a device the voices are moved on without their samples: they start, fade, end, loop and
// are stolen on the same samples as in a mix, whatever the chunks
TEST_F(MixerFixture, AdvancingMovesTheVoicesAsMixingDoes) {
    Mixer mixed(bank, kRate);
    Mixer advanced(bank, kRate);
    std::vector<VoiceHandle> voices[2];
    const auto play = [&](int sound, VoiceSettings settings) {
        voices[0].push_back(mixed.play(sound, settings));
        voices[1].push_back(advanced.play(sound, settings));
    };
    std::vector<std::int16_t> out(512);
    const auto expectAlike = [&](int samples, const char* when) {
        for (int done = 0, chunk = 1; done < samples; done += chunk, chunk = chunk % 7 + 1) {
            mixed.mix(out.data(), chunk);
            advanced.advance(chunk);
            ASSERT_EQ(mixed.busyVoices(), advanced.busyVoices()) << when << " at sample " << done;
            for (std::size_t i = 0; i < voices[0].size(); ++i)
                ASSERT_EQ(mixed.playing(voices[0][i]), advanced.playing(voices[1][i]))
                    << when << ": voice " << i << " at sample " << done;
        }
    };
    play(steady, {true, 1.0f, 1.0f});
    play(shortSound, {false, 1.0f, 1.7f});
    play(shortSound, {true, 0.5f, 0.6f});
    expectAlike(300, "playing");
    for (int i = 0; i < Mixer::kVoiceCount; ++i)
        play(shortSound, {false, 1.0f, 1.0f + 0.1f * static_cast<float>(i)});
    expectAlike(50, "stealing");
    for (int i = 0; i < 3; ++i) {
        mixed.stop(voices[0][static_cast<std::size_t>(i)]);
        advanced.stop(voices[1][static_cast<std::size_t>(i)]);
    }
    expectAlike(200, "stopping");
    EXPECT_EQ(advanced.busyVoices(), 0);
}

TEST_F(MixerFixture, TheSumIsClampedAndScaledByTheMasterVolume) {
    for (int i = 0; i < Mixer::kVoiceCount; ++i) {
        mixer.play(steady, {true, 1.0f, 1.0f});
    }
    EXPECT_EQ(run(20).back(), 32767) << "eight full voices clamp, never wrap round";
    mixer.setMasterVolume(0.1f);
    EXPECT_EQ(run(20).back(), 26214) << "0.1 x eight voices = 0.8";
}

TEST_F(MixerFixture, VolumeGlidesToItsNewValue) {
    const VoiceHandle voice = mixer.play(steady, {true, 1.0f, 1.0f});
    const std::vector<std::int16_t> full = run(20);
    mixer.setVolume(voice, 0.25f);
    const std::vector<std::int16_t> out = run(20);
    EXPECT_LE(largestJump(out, full.back()), fadeJump);
    EXPECT_NEAR(out.back(), 8192, 1);
}

} // namespace
} // namespace sq
