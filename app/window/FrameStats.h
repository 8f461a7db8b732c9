#pragma once
// --stats FILE: what the frames of a windowed run cost, written as one JSON object at the end.
//
// Every frame's work (the whole engine frame, drawing and presenting included, with the GPU
// finished; not the wait for the next frame) and its draw calls are kept; the first kWarmUp frames
// (shaders, first uploads) are left out of the figures. Beside them, the same number of frames that
// only clear and present, drawn in the same run after the game's frames, give the floor of the
// window and the software renderer. The peak resident memory of the process comes last.
#include "platform/core/Result.h"

#include <string>
#include <vector>

namespace sq {

class WindowBackend;

class FrameStats {
public:
    static constexpr std::size_t kWarmUp = 10;

    explicit FrameStats(WindowBackend& window);

    // Around each game frame.
    void beginFrame();
    void endFrame();
    // Draws and times the clear-only frames, then writes FILE.
    Status finish(const std::string& path);

    // Median and 99th percentile of SECONDS (sorted in place), in milliseconds.
    static void percentiles(std::vector<double>& seconds, double& median, double& p99);
    // The process's peak resident memory in MiB (VmHWM), 0 when unknown.
    static double peakResidentMiB();

private:
    WindowBackend& window_;
    std::vector<double> frameSeconds_;
    std::vector<int> drawCalls_;
    int triangles_ = 0;
    double began_ = 0.0;
};

} // namespace sq
