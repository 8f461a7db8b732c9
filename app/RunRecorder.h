#pragma once
// Writes a session as it is played (--record FILE; the format is in Recording.h): every frame the
// game runs, with the frame time the engine used and the input events applied in it.
//
// The input sources hand each event to note() as they queue it. Added to the engine after every
// other Services stage system, the recorder sees whether the frame is paused (its events are
// dropped, as the engine drops them); in the Render stage it writes the frame's line. Writing goes
// through the C library's buffered stream and allocates nothing.
#include "platform/core/Result.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sq {

class RunRecorder final : public EngineSystem {
public:
    explicit RunRecorder(Engine& engine) : engine_(engine) { events_.reserve(64); }
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Creates FILE and writes the header; a failure says why.
    Status open(const std::string& path, std::uint64_t seed, const std::string& scene);

    // An event queued for the next frame.
    void note(const InputEvent& event) { events_.push_back(event); }

    void runStage(FrameStage stage) override;

private:
    Engine& engine_;
    std::FILE* file_ = nullptr;
    std::vector<InputEvent> events_;
    Vec2 screen_{0.0f};
    bool paused_ = false;
};

} // namespace sq
