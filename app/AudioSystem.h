#pragma once
// Sound's part of every frame, last in the Services stage (after the advert and window pauses):
// the sounds stand still while the game is paused and go on when it resumes, and a run without a
// sound device mixes the frame's time so that voices end on the frame clock.
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"

#include <algorithm>

namespace sq {

class AudioSystem final : public EngineSystem {
public:
    AudioSystem(Engine& engine, Audio& audio) : engine_(engine), audio_(audio) {}

    void runStage(FrameStage) override {
        audio_.setPaused(engine_.paused());
        audio_.advance(1.0 / std::max(1, engine_.time().targetFrameRate));
    }

private:
    Engine& engine_;
    Audio& audio_;
};

} // namespace sq
