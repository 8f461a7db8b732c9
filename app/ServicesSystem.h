#pragma once
// The platform services' part of every frame, first in the frame (before input and components),
// so that an advert outcome never reaches the game in the frame of its request: adverts advance
// and deliver their outcomes, finished link openers are collected, and the engine is paused while
// an advert is on screen. Headless and driven runs have exact frame times, so the adverts' clock
// moves one frame time per frame.
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace sq {

class ServicesSystem final : public EngineSystem {
public:
    ServicesSystem(Engine& engine, Services& services) : engine_(engine), services_(services) {}

    void runStage(FrameStage stage) override;

private:
    Engine& engine_;
    Services& services_;
};

} // namespace sq
