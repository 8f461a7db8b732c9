#pragma once
// A headless engine over the game's own content with every module installed, for the surface
// washing components in their scenes: a test loads "Game2" or "Game6", runs frames, and reads or
// moves objects directly where a driven run could not (a turned mirror, a layout's amount).
#include "app/Modules.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StaticFields.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sq::test {

class SurfaceFixture : public ::testing::Test {
protected:
    SurfaceFixture() {
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
        StaticFields::global().resetAll();
        Random::global().seed(5);
        Status status;
        engine = std::make_unique<Engine>(ContentLibrary::open(SQUEAKY_SOURCE_DIR "/content", status));
        EXPECT_TRUE(status.ok()) << status.error;
        engine->setFixedFrameTime(true);
        engine->setFacility<AdService>(&ads_);
        engine->setFacility<Haptics>(&haptics_);
        installModules(*engine);
    }
    ~SurfaceFixture() override {
        engine.reset();
        StaticFields::global().resetAll();
        Trace::global().setBuffering(false);
        setLogToStderr(true);
    }

    // Loads SCENE now and runs its first frame (the start calls).
    void open(const char* sceneName) {
        engine->loadScene(sceneName);
        engine->applyPendingLoad();
        frames(1);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->runFrame(0.0f);
        }
        for (nlohmann::json& event : Trace::global().drain()) {
            if (event.value("kind", "") == "log") {
                logLines.push_back(event.value("text", ""));
            }
        }
    }
    Scene& scene() { return engine->scene(); }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> logLines;

private:
    AdSimulator ads_{true};
    Haptics haptics_;
};

} // namespace sq::test
