#pragma once
// One decoded sound: mono float samples from -1 to 1 at the file's own rate. Decoded once, when
// the sound bank loads, and never changed after; the mixer reads it from the audio thread.
#include <string>
#include <vector>

namespace sq {

struct SoundData {
    std::string name; // the file name without ".wav": "tap" for content/sounds/tap.wav
    int sampleRate = 44100;
    std::vector<float> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

} // namespace sq
