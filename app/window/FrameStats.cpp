#include "app/window/FrameStats.h"

#include "platform/render/sdl/WindowBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace sq {

namespace {

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

FrameStats::FrameStats(WindowBackend& window) : window_(window) {
    frameSeconds_.reserve(1 << 16);
    drawCalls_.reserve(1 << 16);
}

void FrameStats::beginFrame() {
    began_ = now();
}

void FrameStats::endFrame() {
    // The software renderer works behind the swap: wait for it, so the frame's cost is all counted.
    window_.renderer().finish();
    frameSeconds_.push_back(now() - began_);
    drawCalls_.push_back(window_.renderer().stats().drawCalls);
    triangles_ = window_.renderer().stats().triangles;
}

void FrameStats::percentiles(std::vector<double>& seconds, double& median, double& p99) {
    median = p99 = 0.0;
    if (seconds.empty()) {
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    const auto at = [&](double q) {
        const std::size_t index =
            static_cast<std::size_t>(std::ceil(q * static_cast<double>(seconds.size()))) - 1;
        return 1000.0 * seconds[std::min(index, seconds.size() - 1)];
    };
    median = at(0.5);
    p99 = at(0.99);
}

double FrameStats::peakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        }
    }
    return 0.0;
}

Status FrameStats::finish(const std::string& path) {
    std::vector<double> game(frameSeconds_.begin() +
                                 static_cast<long>(std::min(kWarmUp, frameSeconds_.size())),
                             frameSeconds_.end());
    std::vector<int> calls(drawCalls_.begin() + static_cast<long>(std::min(kWarmUp, drawCalls_.size())),
                           drawCalls_.end());
    // A frame with no camera and nothing in it: the renderer clears the screen, the window presents.
    const RenderFrame empty;
    std::vector<double> clearOnly;
    clearOnly.reserve(game.size());
    for (std::size_t i = 0; i < game.size() + kWarmUp; ++i) {
        const double began = now();
        window_.drawFrame(empty);
        window_.renderer().finish();
        if (i >= kWarmUp) {
            clearOnly.push_back(now() - began);
        }
    }

    nlohmann::json out;
    const auto figures = [](std::vector<double>& seconds) {
        double median = 0.0, p99 = 0.0;
        percentiles(seconds, median, p99);
        const double worst = seconds.empty() ? 0.0 : 1000.0 * seconds.back();
        return nlohmann::json{
            {"frames", seconds.size()}, {"median_ms", median}, {"p99_ms", p99}, {"max_ms", worst}};
    };
    out["game"] = figures(game);
    std::sort(calls.begin(), calls.end());
    out["game"]["draw_calls_median"] = calls.empty() ? 0 : calls[calls.size() / 2];
    out["game"]["draw_calls_max"] = calls.empty() ? 0 : calls.back();
    out["game"]["triangles_last_frame"] = triangles_;
    out["clear_and_present"] = figures(clearOnly);
    const Vec2 drawable = window_.drawableSize();
    out["drawable"] = {drawable.x, drawable.y};
    out["warm_up_frames_left_out"] = kWarmUp;
    out["peak_resident_mib"] = peakResidentMiB();

    std::ofstream file(path);
    file << out.dump(2) << '\n';
    if (!file) {
        return Status::failure("--stats: cannot write " + path +
                               ": check that its folder exists and can be written");
    }
    return {};
}

} // namespace sq
