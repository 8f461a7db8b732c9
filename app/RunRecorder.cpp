/*
 * Writes a header, then one JSON line per unpaused frame. Events collect through note() until the
 * Render stage writes and clears them. The Services stage must run first in a frame, since it sets
 * the pause flag that Render relies on.
 */
#include "app/RunRecorder.h"

#include "app/Recording.h"

#include <cerrno>
#include <cstring>

namespace sq {

RunRecorder::~RunRecorder() {
    // Closing also flushes the lines still held in the stream's buffer.
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

Status RunRecorder::open(const std::string& path, std::uint64_t seed, const std::string& scene) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        return Status::failure("--record: cannot write " + path + " (" + std::strerror(errno) +
                               "): check that its folder exists and can be written");
    }
    // Remembered as the baseline, so a frame line carries a size only once it differs from the
    // header's.
    screen_ = engine_.input().screenSize();
    const nlohmann::json header{{"record", "squeaky"},
                                {"version", Recording::kVersion},
                                {"seed", seed},
                                {"scene", scene},
                                {"screen", {screen_.x, screen_.y}}};
    std::fprintf(file_, "%s\n", header.dump().c_str());
    return {};
}

void RunRecorder::runStage(FrameStage stage) {
    if (stage == FrameStage::Services) {
        // Last of the stage: the pause is decided, and a paused frame drops its input.
        paused_ = engine_.paused();
        // Cleared here because Render returns early on a paused frame, and the events would
        // otherwise be written into the next frame that runs.
        if (paused_) {
            events_.clear();
        }
        return;
    }
    if (stage != FrameStage::Render || paused_ || file_ == nullptr) {
        return;
    }
    const GameTime& time = engine_.time();
    std::fprintf(file_, "{\"frame\":%ld,\"dt\":%.9g", time.frameCount,
                 static_cast<double>(time.unscaledDelta));
    const Vec2 screen = engine_.input().screenSize();
    if (screen != screen_) {
        screen_ = screen;
        std::fprintf(file_, ",\"screen\":[%.9g,%.9g]", static_cast<double>(screen.x),
                     static_cast<double>(screen.y));
    }
    std::fputs(",\"events\":[", file_);
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (i > 0) {
            std::fputc(',', file_);
        }
        writeEvent(file_, events_[i]);
    }
    std::fputs("]}\n", file_);
    events_.clear();
}

} // namespace sq
