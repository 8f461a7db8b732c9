// The SDL device opens behind the game: until it is open (and for good when it cannot be) the
// frame clock mixes, and once open the device's own thread pulls the mix.
#include "platform/audio/sdl/SdlAudioBackend.h"

#include "platform/audio/Audio.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace sq {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Opened {
    SdlAudioBackend* backend = nullptr;
    std::unique_ptr<Audio> audio;
};

// A tenth of a second of sound, on a backend opened with SDL's DRIVER
Opened openWith(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    Audio::resetToProcessStart();
    SoundBank bank;
    bank.add({"tap", SdlAudioBackend::kRate, std::vector<float>(SdlAudioBackend::kRate / 10, 0.5f)});
    std::unique_ptr<AudioBackend> backend = SdlAudioBackend::open();
    Opened opened;
    opened.backend = static_cast<SdlAudioBackend*>(backend.get());
    opened.audio = std::make_unique<Audio>(std::move(bank), std::move(backend));
    return opened;
}

// Frames (each waiting a little real time) until `done`, at most five seconds of them
template <typename Done> bool framesUntil(Audio& audio, const Done& done) {
    for (int frame = 0; frame < 1000 && !done(); ++frame) {
        audio.advance(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST(SdlAudioBackend, OpensBehindTheFirstFramesThenTheDevicePullsTheMix) {
    Opened opened = openWith("dummy");
    const VoiceHandle voice = opened.audio->play("tap");
    ASSERT_TRUE(opened.audio->playing(voice));
    ASSERT_TRUE(framesUntil(*opened.audio, [&] { return opened.backend->deviceOpen(); }));
    // Frames no longer mix: the sound ends on the device's clock alone
    for (int wait = 0; wait < 500 && opened.audio->playing(voice); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(opened.audio->playing(voice));
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioBackend, WithoutADeviceSoundsEndOnTheFrameClock) {
    Opened opened = openWith("no_such_driver");
    ASSERT_TRUE(framesUntil(*opened.audio, [&] { return opened.backend->settled(); }));
    EXPECT_FALSE(opened.backend->deviceOpen());
    const VoiceHandle voice = opened.audio->play("tap");
    for (int frame = 0; frame < 5; ++frame)
        opened.audio->advance(kFrame);
    EXPECT_TRUE(opened.audio->playing(voice)) << "a tenth of a second is 6 frames";
    for (int frame = 0; frame < 4; ++frame)
        opened.audio->advance(kFrame);
    EXPECT_FALSE(opened.audio->playing(voice));
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace sq
