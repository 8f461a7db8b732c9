#pragma once
// Pauses the game while its window is in the background (focus lost or minimised): game time
// stands still and input is dropped until it is back, and the game resumes where it stopped.
// Added after the services' system, whose advert pause it adds to.
#include "app/window/SdlFrameSource.h"
#include "platform/scene/Engine.h"

namespace sq {

class WindowPause final : public EngineSystem {
public:
    WindowPause(Engine& engine, const SdlFrameSource& source) : engine_(engine), source_(source) {}

    void runStage(FrameStage) override {
        if (!source_.active()) {
            engine_.setPaused(true);
        }
    }

private:
    Engine& engine_;
    const SdlFrameSource& source_;
};

} // namespace sq
