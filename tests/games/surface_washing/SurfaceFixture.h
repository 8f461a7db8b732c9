#pragma once
// A headless engine over the game's own content with every module installed, for the surface
// washing components in their scenes: a test loads "Game2" or "Game6", runs frames, and reads or
// moves objects directly where a driven run could not (a turned mirror, a layout's amount).
#include "platform/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace sq::test {

class SurfaceFixture : public EngineFixture {
protected:
    SurfaceFixture() {
        Random::global().seed(5);
        openEngine(SQUEAKY_SOURCE_DIR "/content");
    }

    // Loads SCENE now and runs its first frame (the start calls).
    void open(const char* sceneName) {
        engine->loadScene(sceneName);
        engine->applyPendingLoad();
        frames(1);
    }
};

} // namespace sq::test
