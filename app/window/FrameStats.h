#pragma once
// --stats FILE: what the frames of a windowed run cost, written as one JSON object at the end.
//
// Every frame's work (the whole engine frame, drawing, presenting and the wait for the frame to
// be drawn, which every window run does; not the sleep to the next frame) and its draw calls are
// kept, the first frames included, for the whole run and for each scene by name. Stats change
// nothing in the run they measure: the same program runs with or without them. Beside the game's
// frames, the same number of frames that only clear and present, drawn in the same run after the
// game's, give the floor of the window and the software renderer. Then the peak resident memory
// of the game's frames (taken before the clear-only ones) and the wall clock at which the first
// frame was drawn (nanoseconds since 1970, for timing a start from outside).
#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sq {

class WindowBackend;

class FrameStats {
public:
    // Without a window (headless runs) the frames are the game's work alone: no draw calls and no
    // clear-only frames.
    explicit FrameStats(WindowBackend* window);

    // Around each game frame.
    void beginFrame();
    void endFrame(const std::string& scene);
    // Around each scene load (the first scene's too).
    void beginLoad();
    void endLoad(const std::string& scene);
    // Draws and times the clear-only frames, then writes FILE.
    Status finish(const std::string& path);

    // Median and 99th percentile of SECONDS (sorted in place), in milliseconds.
    static void percentiles(std::vector<double>& seconds, double& median, double& p99);
    // The process's peak resident memory in MiB (VmHWM), 0 when unknown.
    static double peakResidentMiB();

private:
    WindowBackend* window_;
    std::vector<double> frameSeconds_;
    std::vector<int> drawCalls_;
    std::vector<int> sceneOfFrame_; // index into sceneNames_
    std::vector<std::string> sceneNames_;
    long long firstFrameUnixNs_ = 0;
    std::vector<std::pair<std::string, double>> loads_; // scene, seconds
    double loadBegan_ = -1.0;
    int triangles_ = 0;
    double began_ = 0.0;
};

} // namespace sq
