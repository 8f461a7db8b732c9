#pragma once
// The frames of a windowed (or offscreen) run, from SDL: the window's events each frame, real
// frame times, and the pace of the target frame rate.
//
// Each nextFrame():
//   1 waits until 1 / target frame rate has passed since the last frame began (vsync usually
//     paces the frames already; offscreen and some drivers do not);
//   2 handles the window's events: closing it or Escape ends the run; losing focus or being
//     minimised pauses the game (see active()); the left mouse button is the primary pointer and
//     touch 0, a touch screen's fingers are touches 1 to 9, the arrow keys are the keys. Positions
//     are drawable pixels with the origin at the bottom-left, y up (on a high-DPI screen the
//     drawable has more pixels than the window has points). While a test advert shows, clicks go
//     to it and not to the game;
//   3 sets the input's screen size to the drawable's and gives back the time since the last frame.
// The frame is presented by the renderer itself (WindowBackend::drawFrame), so present() does
// nothing. Driven runs call pollEvents() alone, with the game's input left to the driver.
#include "app/FrameSource.h"
#include "platform/input/Input.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace sq {

class AdvertOverlay;
class Engine;
class RunRecorder;
class WindowBackend;

struct SdlFrameSourceSettings {
    std::optional<long> frames;      // stop after this many frames
    bool gameInput = true;           // false: the driver is the game's only input
    bool fullscreen = false;         // full screen on the window's display
    RunRecorder* recorder = nullptr; // notes every event queued for the game
    AdvertOverlay* advert = nullptr; // the test advert drawn over the game
};

class SdlFrameSource final : public FrameSource {
public:
    SdlFrameSource(WindowBackend& window, Engine& engine, const SdlFrameSourceSettings& settings);

    bool nextFrame(float& realSeconds) override;
    void present() override {}

    // Handles the window's events; false once the window was closed or Escape pressed.
    bool pollEvents();
    // Focused and not minimised: the game runs. Otherwise it is paused until the window is back.
    bool active() const { return focused_ && !minimised_; }

private:
    using Clock = std::chrono::steady_clock;

    void handleMouse(std::uint32_t type, int x, int y, int button);
    void handleFinger(std::uint32_t type, std::int64_t id, float x, float y);
    void handleKey(int key, bool down);
    void queue(const InputEvent& event);

    WindowBackend& window_;
    Engine& engine_;
    SdlFrameSourceSettings settings_;
    Vec2 drawable_{0.0f};
    Vec2 windowSize_{0.0f};
    Clock::time_point lastFrame_;
    bool firstFrame_ = true;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    // SDL's finger id behind each of touches 1..9 (slot 0 is the mouse) while it is down.
    std::array<std::int64_t, Input::kMaxFingers> fingerIds_{};
    std::array<bool, Input::kMaxFingers> fingerDown_{};
};

} // namespace sq
