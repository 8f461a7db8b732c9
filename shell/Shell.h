#pragma once
// What the shell keeps per engine: the settings of content/settings.json and the advert listener.
// installShell adds it to the engine (which owns it) and makes it engine.facility<Shell>(); in the
// services stage it counts down the advert listener's waiting retry with the real frame time.
// Components reach it on creation or when an operation needs it.
#include "platform/scene/Engine.h"
#include "shell/AdOutcomes.h"
#include "shell/ShellSettings.h"

#include <utility>

namespace sq {

class Shell final : public EngineSystem {
public:
    Shell(ShellSettings settings, AdService* ads, const GameTime& time)
        : settings_(std::move(settings)), ads_(ads), time_(time) {}

    const ShellSettings& settings() const { return settings_; }
    // Null when the engine has no advertising service.
    AdOutcomes* ads() { return ads_.service() != nullptr ? &ads_ : nullptr; }

    void runStage(FrameStage) override { ads_.update(time_.unscaledDelta); }

private:
    ShellSettings settings_;
    AdOutcomes ads_;
    const GameTime& time_;
};

} // namespace sq
