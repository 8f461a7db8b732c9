#pragma once
// A recorded session (--record, played back by --replay): JSON lines.
//
//   line 1          {"record": "squeaky", "version": 1, "seed": S, "scene": "0", "screen": [w, h]}
//   then per frame  {"frame": N, "dt": SECONDS, "events": [EVENT, ...]}, with "screen": [w, h]
//                   on frames where the screen size changed
//
// EVENT is written in the driver's own words: {"op": "pointer", "phase": "down" | "move" | "up",
// "x": X, "y": Y, "finger": F} or {"op": "key", "key": "left" | "right" | "up" | "down",
// "down": true | false}. Only frames the game ran are recorded (not those paused behind an advert
// or a window without focus), with the frame time the engine used, so that a replay runs the same
// frames with the same times and input. One gap: a replay is headless, where a shown advert closes
// by itself in the next frame; around an advert the player closed, its outcomes (and ad loads
// still in flight) can come a frame or more apart from the recording.
#include "platform/core/Result.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sq {

struct RecordedFrame {
    float frameSeconds = 0.0f;
    std::optional<Vec2> screen;
    std::vector<InputEvent> events;
};

struct Recording {
    static constexpr int kVersion = 1;
    std::uint64_t seed = 0;
    std::string scene = "0";
    Vec2 screen{1080.0f, 1920.0f};
    std::vector<RecordedFrame> frames;
};

// Reads a whole record file; a failure names the file, the line and what is wrong there.
Status readRecording(const std::string& path, Recording& out);

// An event in the driver's words, as a pointer or key request has it (extra keys are ignored).
Status eventFromJson(const nlohmann::json& request, InputEvent& out);
// Writes EVENT as the JSON object above, without allocating.
void writeEvent(std::FILE* file, const InputEvent& event);

} // namespace sq
