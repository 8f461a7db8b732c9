/*
 * Maps engine stages and scene changes to FrameStats calls according to the hook's role. Frame
 * timing needs one hook of each role, while loads need just the closing one.
 */
#include "app/window/FrameStatsHook.h"

namespace sq {

void FrameStatsHook::runStage(FrameStage stage) {
    if (role_ == Role::Opens && stage == FrameStage::Services) {
        stats_.beginFrame();
    } else if (role_ == Role::Closes && stage == FrameStage::Render) {
        stats_.endFrame(engine_.sceneName());
    }
}

void FrameStatsHook::sceneUnloading() {
    if (role_ == Role::Closes) {
        stats_.beginLoad();
    }
}

void FrameStatsHook::sceneLoaded() {
    if (role_ == Role::Closes) {
        stats_.endLoad(engine_.sceneName());
    }
}

} // namespace sq
