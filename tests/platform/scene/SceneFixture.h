#pragma once
// An engine with no content (objects made by code) or with a test content folder, at exact 60 fps.
#include "platform/core/Log.h"
#include "platform/scene/ContentLibrary.h"
#include "tests/platform/scene/Probe.h"

#include <gtest/gtest.h>

namespace sq {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() : SceneFixture(ContentLibrary::empty()) {}
    explicit SceneFixture(std::unique_ptr<ContentLibrary> content)
        : engine_((prepare(), std::move(content))) {
        engine_.setFixedFrameTime(true);
    }
    ~SceneFixture() override { setLogToStderr(true); }

    static std::unique_ptr<ContentLibrary> openContent(const std::string& name) {
        Status status;
        auto library =
            ContentLibrary::open(std::string(SQUEAKY_SOURCE_DIR) + "/tests/content/scene/" + name, status);
        EXPECT_TRUE(status.ok()) << status.error;
        return library;
    }

    Scene& scene() { return engine_.scene(); }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine_.runFrame(0.0f);
        }
    }
    // A new object at the root (or under PARENT) with a Probe on it
    Probe* probeObject(const std::string& name, SceneObject parent = {}) {
        const SceneObject object = scene().createObject(name, parent);
        return scene().addComponent<Probe>(object, *ComponentRegistry::global().find("Probe"));
    }

    Engine engine_;

private:
    static void prepare() {
        Probe::registerClasses();
        journal().clear();
        setLogToStderr(false);
    }
};

} // namespace sq
