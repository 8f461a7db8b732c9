// The mixer's cost per frame: 8 voices of the game's own sounds (loops and one-shots, pitches off
// 1 so that every sample is interpolated) mixed into one 60 Hz frame of 44.1 kHz output, 735
// samples. Budget: 0.2 ms a frame on the phone. One-shots that end are started again outside the
// timing, so all 8 voices sound in every measured frame.
#include "platform/audio/Mixer.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace sq {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kFrameSamples = kOutputRate / 60;

void BM_MixEightVoicesOneFrame(benchmark::State& state) {
    SoundBank bank;
    std::vector<std::string> errors;
    bank.loadFolder(std::string(SQUEAKY_SOURCE_DIR) + "/content/sounds", errors);
    if (bank.size() == 0 || !errors.empty()) {
        state.SkipWithError("content/sounds did not load: make it with tools/make_sounds.py");
        return;
    }
    Mixer mixer(bank, kOutputRate);
    std::array<VoiceHandle, Mixer::kVoiceCount> voices{};
    std::array<VoiceSettings, Mixer::kVoiceCount> settings{};
    for (int i = 0; i < Mixer::kVoiceCount; ++i) {
        settings[static_cast<std::size_t>(i)] = {i % 2 == 0, 0.5f, 0.8f + 0.07f * static_cast<float>(i)};
    }
    std::array<std::int16_t, kFrameSamples> out{};
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < Mixer::kVoiceCount; ++i) {
            auto& voice = voices[static_cast<std::size_t>(i)];
            if (!mixer.playing(voice)) {
                voice = mixer.play(i % bank.size(), settings[static_cast<std::size_t>(i)]);
            }
        }
        state.ResumeTiming();
        mixer.mix(out.data(), kFrameSamples);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["busy"] = mixer.busyVoices();
}
BENCHMARK(BM_MixEightVoicesOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sq
