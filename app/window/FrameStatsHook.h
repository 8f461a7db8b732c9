#pragma once
// Times the engine's frames for FrameStats from inside the frame, so that a played run and a
// driven one (whose frames run through the driver's `step`) are measured the same way. Two hooks
// share one FrameStats: the opening one is the first system of the Services stage (added before
// every other), the closing one the last of the Render stage (added after the renderer), so a
// frame is timed from its first stage to its drawn and presented picture. The closing hook also
// times each scene load (from the old scene's removal to the new one built), which runs after
// the last frame of the old scene is presented and before the first of the new one starts.
#include "app/window/FrameStats.h"
#include "platform/scene/Engine.h"

namespace sq {

class FrameStatsHook : public EngineSystem {
public:
    enum class Role { Opens, Closes };

    FrameStatsHook(Engine& engine, FrameStats& stats, Role role)
        : engine_(engine), stats_(stats), role_(role) {}

    void runStage(FrameStage stage) override;
    void sceneUnloading() override;
    void sceneLoaded() override;

private:
    Engine& engine_;
    FrameStats& stats_;
    Role role_;
};

} // namespace sq
