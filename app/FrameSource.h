#pragma once
// Where the frames of a free-running game come from: the window backend (events from the window
// into the engine's input, real frame times, buffers swapped after each frame) or the headless
// source (exact frame times, a fixed number of frames). The driven run has none: its frames come
// from `step` requests.
namespace sq {

class FrameSource {
public:
    virtual ~FrameSource() = default;

    // Gathers the next frame's input and sets REAL SECONDS to the time since the last frame;
    // false ends the run (the window was closed, the frames ran out).
    virtual bool nextFrame(float& realSeconds) = 0;
    // Shows the frame that just ran.
    virtual void present() = 0;
};

} // namespace sq
