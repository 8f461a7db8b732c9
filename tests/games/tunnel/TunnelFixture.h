#pragma once
// A headless engine over the game's own content running scene "Game7", with every facility the
// tunnel run talks to (tweens, physics, particles, the interface, the shell, the store). Tests put
// pieces where they want them and let the physics step deliver the contacts, as in play.
#include "app/Modules.h"
#include "games/tunnel/Logic_7.h"
#include "games/tunnel/SpawnKit_7.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StaticFields.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/Haptics.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/SettingsStore.h"
#include "shell/Achievement.h"
#include "shell/UI.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sq::test {

class TunnelFixture : public ::testing::Test {
protected:
    TunnelFixture() {
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Random::global().seed(7);

        char pattern[] = "/tmp/tunnel-test-XXXXXX";
        folder_ = mkdtemp(pattern);
        store_ = std::make_unique<SettingsStore>(folder_, PosixFileSystem::instance());
        store_->load();

        Status status;
        engine = std::make_unique<Engine>(ContentLibrary::open(SQUEAKY_SOURCE_DIR "/content", status));
        EXPECT_TRUE(status.ok()) << status.error;
        engine->setFixedFrameTime(true);
        engine->setFacility<SettingsStore>(store_.get());
        engine->setFacility<AdService>(&ads_);
        engine->setFacility<Haptics>(&haptics_);
        installModules(*engine);
    }
    ~TunnelFixture() override {
        engine.reset();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Trace::global().setBuffering(false);
        setLogToStderr(true);
        std::filesystem::remove_all(folder_);
    }

    // Loads "Game7" now and runs its first frame (the start calls).
    void openGame() {
        engine->loadScene("Game7");
        engine->applyPendingLoad();
        frames(1);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->runFrame(0.0f);
        }
        for (nlohmann::json& event : Trace::global().drain()) {
            events.push_back(std::move(event));
        }
    }

    Scene& scene() { return engine->scene(); }
    Logic_7& logic() {
        Logic_7* controller = scene().findWithTag("GameController").getComponent<Logic_7>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    bool losePanelShown() {
        const UI* ui = scene().findComponent<UI>();
        return ui != nullptr && ui->lose_ui.activeInHierarchy();
    }
    // Copies of TEMPLATE made so far ("<template>(Clone)" create events).
    int made(const std::string& name) const {
        int n = 0;
        for (const nlohmann::json& e : events) {
            n += e.value("kind", "") == "create" && e.value("name", "") == name ? 1 : 0;
        }
        return n;
    }
    int saves() const {
        int n = 0;
        for (const nlohmann::json& e : events) {
            n += e.value("kind", "") == "store" ? 1 : 0;
        }
        return n;
    }
    // The end piece (made now if it is not there yet) put just short of its mark, so that it
    // arrives in the next physics step.
    SceneObject endPieceAtItsMark() {
        if (!logic().poloCreated) {
            logic().setStepPolo();
        }
        frames(1);
        SceneObject end = scene().findByName("TU7_Polo(Clone)");
        end.setPosition(Vec3(0.0f, 0.0f, kMark + 0.03f));
        return end;
    }

    static constexpr float kMark = 4.0f; // the end-detecting box
    std::unique_ptr<Engine> engine;
    std::vector<nlohmann::json> events;

private:
    std::string folder_;
    std::unique_ptr<SettingsStore> store_;
    AdSimulator ads_{true};
    Haptics haptics_;
};

} // namespace sq::test
