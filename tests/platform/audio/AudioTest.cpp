/*
 * Tests the Audio front end over a backend with no device, looking at its voices and at the trace
 * events it leaves. Playing and stopping write "sound" events into the global trace, which the
 * fixture buffers and each test drains to compare. The on/off switch and the trace are shared by
 * the whole process, so the fixture resets them before and after each test. Sounds move on only
 * when advance is called, so the timing here depends on frame counts and not on real time.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>
#include <vector>

namespace sq {
namespace {

struct AudioFixture : ::testing::Test {
    AudioFixture() {
        Audio::resetToProcessStart();
        SoundBank bank;
        // A tenth of the sample rate makes this sound 0.1 s long. The other one has a full rate's
        // worth of samples and lasts 1 s.
        bank.add({"tap", NullAudioBackend::kRate, std::vector<float>(NullAudioBackend::kRate / 10, 0.5f)});
        bank.add({"water", NullAudioBackend::kRate, std::vector<float>(NullAudioBackend::kRate, 0.2f)});
        audio = std::make_unique<Audio>(std::move(bank), std::make_unique<NullAudioBackend>());
        Trace::global().setBuffering(true);
        // Throws away whatever was traced before this point, so a test sees only its own events.
        Trace::global().drain();
    }
    ~AudioFixture() override {
        Trace::global().setBuffering(false);
        Audio::resetToProcessStart();
    }

    // Empties the trace as it reads, so a second call returns only what came later. Events of
    // other kinds are dropped, and one without a kind counts as an empty string and is skipped
    // too.
    std::vector<nlohmann::json> soundEvents() {
        std::vector<nlohmann::json> events;
        for (nlohmann::json& e : Trace::global().drain()) {
            if (e.value("kind", "") == "sound") {
                events.push_back(std::move(e));
            }
        }
        return events;
    }

    std::unique_ptr<Audio> audio;
};

TEST_F(AudioFixture, EveryPlayAndStopIsTracedWithWhetherItWasDelivered) {
    const VoiceHandle water = audio->play("water", {true, 0.5f, 1.25f});
    audio->play("tap");
    audio->play("splash");
    audio->stop(water);
    audio->stop(water); // a second stop of the same voice is nothing

    const std::vector<nlohmann::json> events = soundEvents();
    // Five calls leave four events. The unknown sound is still traced, as not delivered, but
    // stopping a voice that has already stopped leaves nothing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["sound"], "water");
    EXPECT_EQ(events[0]["action"], "loop");
    EXPECT_EQ(events[0]["delivered"], true);
    EXPECT_FLOAT_EQ(events[0]["volume"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(events[0]["pitch"].get<float>(), 1.25f);
    EXPECT_EQ(events[1]["action"], "play");
    EXPECT_EQ(events[2]["sound"], "splash");
    EXPECT_EQ(events[2]["delivered"], false) << "the bank has no such sound";
    EXPECT_EQ(events[3]["sound"], "water");
    EXPECT_EQ(events[3]["action"], "stop");
}

TEST_F(AudioFixture, TheSwitchOffStartsNothing) {
    // The switch is static and would outlast this test, so the fixture's reset has to turn it
    // back.
    Audio::setEnabled(false);
    const VoiceHandle voice = audio->play("water", {true, 1.0f, 1.0f});
    EXPECT_TRUE(voice.empty());
    EXPECT_EQ(audio->busyVoices(), 0);
    // A play that is refused still leaves an event, so the trace shows what was asked for even
    // when nothing sounds.
    const std::vector<nlohmann::json> events = soundEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["delivered"], false);
}

TEST_F(AudioFixture, SoundsStandStillWhilePausedAndEndOnTheFrameClock) {
    const VoiceHandle tap = audio->play("tap"); // 0.1 s
    audio->setPaused(true);
    // 30 frames are 0.5 s, five times the length of the sound, so it would be long over if time
    // passed while paused.
    for (int frame = 0; frame < 30; ++frame) {
        audio->advance(1.0 / 60.0);
    }
    EXPECT_TRUE(audio->playing(tap)) << "paused: no time passes for the sounds";
    audio->setPaused(false);
    for (int frame = 0; frame < 5; ++frame) {
        audio->advance(1.0 / 60.0);
    }
    EXPECT_TRUE(audio->playing(tap)) << "5 frames are 83 ms";
    // Two frames at once go from 83 ms to 117 ms. Six frames would be exactly the sound's 100 ms,
    // where rounding could decide the result.
    audio->advance(2.0 / 60.0);
    EXPECT_FALSE(audio->playing(tap)) << "7 frames are past its 100 ms";
}

} // namespace
} // namespace sq
