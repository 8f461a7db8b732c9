/*
 * Clocks frames and scene loads during a run, keeps the raw figures in memory, and turns them into
 * medians, percentiles and per-scene tables when the run ends. beginFrame and endFrame pair up
 * through began_, beginLoad and endLoad through loadBegan_. endFrame adds one entry to both
 * frameSeconds_ and sceneOfFrame_, so the same index means the same frame in each, and finish
 * relies on that to split the run by scene. finish belongs last, since it draws frames of its own
 * before it writes the JSON.
 */
#include "app/window/FrameStats.h"

#include "platform/render/sdl/WindowBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

namespace sq {

namespace {

// Seconds on the steady clock, which setting the system time does not move. Its zero point is
// arbitrary, so only differences between two readings mean anything.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

FrameStats::FrameStats(WindowBackend* window) : window_(window) {
    // Room for 65536 frames, about 18 minutes at 60 a second, so that growing these vectors does
    // not copy them in the middle of a measured run. A longer run still works and reallocates.
    frameSeconds_.reserve(1 << 16);
    drawCalls_.reserve(1 << 16);
    sceneOfFrame_.reserve(1 << 16);
}

void FrameStats::beginFrame() {
    began_ = now();
}

void FrameStats::endFrame(const std::string& scene) {
    // Read before the bookkeeping below, so that its cost stays out of this frame's time.
    frameSeconds_.push_back(now() - began_);
    // The first frame on screen: a new scene's first frames may be drawn unshown
    if (firstFrameUnixNs_ == 0 && (window_ == nullptr || window_->framesShown() > 0))
        firstFrameUnixNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    // A handful of scenes a run: found by name, added when new
    if (std::find(sceneNames_.begin(), sceneNames_.end(), scene) == sceneNames_.end())
        sceneNames_.push_back(scene);
    // This search cannot miss, as the name was added above if it was new. Names are only appended,
    // so an index stored for an earlier frame stays right.
    sceneOfFrame_.push_back(
        static_cast<int>(std::find(sceneNames_.begin(), sceneNames_.end(), scene) - sceneNames_.begin()));
    // Without a window drawCalls_ stays empty. The triangle count is overwritten each frame, so
    // the last frame's is what remains.
    if (window_ != nullptr) {
        drawCalls_.push_back(window_->renderer().stats().drawCalls);
        triangles_ = window_->renderer().stats().triangles;
    }
}

void FrameStats::beginLoad() {
    loadBegan_ = now();
}

void FrameStats::endLoad(const std::string& scene) {
    // A negative loadBegan_ means no load is under way: an endLoad without its beginLoad records
    // nothing.
    if (loadBegan_ >= 0.0)
        loads_.emplace_back(scene, now() - loadBegan_);
    loadBegan_ = -1.0;
}

// Nearest-rank percentiles: each result is a time that was measured, not a blend of two. With 10
// frames the median is index ceil(5) - 1 = 4, the fifth fastest, and p99 is index ceil(9.9) - 1 =
// 9, the slowest. The empty case must return early, because size() - 1 would wrap around.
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

// Linux gives the value in kB after the label, so 204800 becomes 200 MiB. Where the file cannot be
// opened the loop does not run and the result is 0.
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
    const double peak = peakResidentMiB();
    // Copies, because the figures are sorted in place while frameSeconds_ must keep run order to
    // match sceneOfFrame_ and the frame numbers.
    std::vector<double> game = frameSeconds_;
    std::vector<int> calls = drawCalls_;
    // A frame with no camera and nothing in it: the renderer clears the screen, the window presents.
    const RenderFrame empty;
    std::vector<double> clearOnly;
    clearOnly.reserve(game.size());
    for (std::size_t i = 0; window_ != nullptr && i < game.size(); ++i) {
        const double began = now();
        window_->drawFrame(empty);
        clearOnly.push_back(now() - began);
    }

    nlohmann::json out;
    // percentiles has to run first: it leaves the vector sorted, which is what makes back() the
    // slowest frame. An empty vector gives zeros, as for the clear-only frames of a run without a
    // window.
    const auto figures = [](std::vector<double>& seconds) {
        double median = 0.0, p99 = 0.0;
        percentiles(seconds, median, p99);
        const double worst = seconds.empty() ? 0.0 : 1000.0 * seconds.back();
        return nlohmann::json{{"frames", seconds.size()},
                              {"median_ms", median},
                              {"p99_ms", p99},
                              {"max_ms", worst},
                              {"total_ms", 1000.0 * std::accumulate(seconds.begin(), seconds.end(), 0.0)}};
    };
    out["game"] = figures(game);
    std::sort(calls.begin(), calls.end());
    // For an even count this takes the upper middle value: of 10, 12, 14 and 20 it gives 14, where
    // the nearest rank used for times would give 12.
    out["game"]["draw_calls_median"] = calls.empty() ? 0 : calls[calls.size() / 2];
    out["game"]["draw_calls_max"] = calls.empty() ? 0 : calls.back();
    out["game"]["triangles_last_frame"] = triangles_;
    out["clear_and_present"] = figures(clearOnly);
    if (window_ != nullptr) {
        const Vec2 drawable = window_->drawableSize();
        out["drawable"] = {drawable.x, drawable.y};
    }
    out["peak_resident_mib"] = peak;
    out["first_frame_unix_ns"] = firstFrameUnixNs_;
    // Per scene, in the order they first ran
    out["scenes"] = nlohmann::json::array();
    // The names come from endFrame, so a scene that was loaded but never finished a frame has no
    // entry here.
    for (std::size_t scene = 0; scene < sceneNames_.size(); ++scene) {
        std::vector<double> seconds;
        for (std::size_t i = 0; i < frameSeconds_.size(); ++i)
            if (sceneOfFrame_[i] == static_cast<int>(scene))
                seconds.push_back(frameSeconds_[i]);
        nlohmann::json figured = figures(seconds);
        figured["name"] = sceneNames_[scene];
        for (const auto& [name, seconds] : loads_)
            if (name == sceneNames_[scene])
                figured["load_ms"] = 1000.0 * seconds; // the last load of it
        // The slowest frames, by their number in the run (from 1), to find what they did
        std::vector<std::size_t> frames;
        for (std::size_t i = 0; i < frameSeconds_.size(); ++i)
            if (sceneOfFrame_[i] == static_cast<int>(scene))
                frames.push_back(i);
        const std::size_t shown = std::min<std::size_t>(frames.size(), 5);
        // Sorts indices rather than times, so each frame keeps its number, and orders just the
        // first `shown` of them, slowest first.
        std::partial_sort(frames.begin(), frames.begin() + static_cast<long>(shown), frames.end(),
                          [&](std::size_t a, std::size_t b) { return frameSeconds_[a] > frameSeconds_[b]; });
        figured["slowest"] = nlohmann::json::array();
        for (std::size_t i = 0; i < shown; ++i)
            figured["slowest"].push_back(
                {{"frame", frames[i] + 1}, {"ms", 1000.0 * frameSeconds_[frames[i]]}});
        out["scenes"].push_back(figured);
    }

    std::ofstream file(path);
    file << out.dump(2) << '\n';
    if (!file) {
        return Status::failure("--stats: cannot write " + path +
                               ": check that its folder exists and can be written");
    }
    return {};
}

} // namespace sq
