#pragma once
// A headless engine over tests/content/shell with everything the shell talks to: the services an
// app makes for a headless run (settings store in a fresh folder, advert simulator whose shown
// adverts close by themselves, analytics, haptics, dry-run link opener), a services stage that
// pauses the game while an advert shows, tweens, animation and the interface. The scenes Game1 ...
// Game7 hold a stand-in level controller (TestLogic_N) and kit, the stand-in interface and cloud;
// every trace event is collected for the checks.
#include "platform/animation/scene/InstallAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StaticFields.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Haptics.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/scene/InstallUi.h"
#include "shell/Achievement.h"
#include "shell/InstallShell.h"
#include "shell/LevelController.h"
#include "shell/SpawnKit.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sq::test {

// Stands in for Logic_N: writes its number on creation, loads the advert at start and ends the
// level when told to ("Win"). Level 1 clears its two failure flags, like Logic_1's.
template <int N> class TestLogic final : public LevelController {
public:
    static constexpr int kLevel = N;
    static inline bool failed1 = false;
    static inline bool failed2 = false;

    TestLogic() : LevelController(kLevel) {}
    static void describe(ClassBuilder<TestLogic>& c) {
        describeLevelEnding(c);
        c.operation("Win", &TestLogic::win);
    }
    void onCreate() override { Achievement::gameID = N; }
    void start() override { loadAds(); }
    void win() { startClosingSequences(); }

protected:
    void clearFailureState() override {
        failed1 = false;
        failed2 = false;
    }
};

class TestKit final : public SpawnKit {
public:
    static void describe(ClassBuilder<TestKit>& c) { describeSpawnKit(c); }
};

template <int... N> void registerTestLogics(std::integer_sequence<int, N...>) {
    (ComponentRegistry::global().add<TestLogic<N + 1>>("TestLogic_" + std::to_string(N + 1)), ...);
    StaticFields::global().add("TestLogic_1", "failed1", &TestLogic<1>::failed1);
    StaticFields::global().add("TestLogic_1", "failed2", &TestLogic<1>::failed2);
}

// Runs the advert simulator and the link opener first in every frame and pauses the game while an
// advert is on screen, as the app does.
class TestServicesSystem final : public EngineSystem {
public:
    TestServicesSystem(Engine& engine, AdSimulator& ads, LinkOpener& links)
        : engine_(engine), ads_(ads), links_(links) {}
    void runStage(FrameStage) override {
        ads_.update(1.0f / static_cast<float>(std::max(1, engine_.time().targetFrameRate)));
        links_.update();
        engine_.setPaused(ads_.isShowing());
    }

private:
    Engine& engine_;
    AdSimulator& ads_;
    LinkOpener& links_;
};

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        static const bool registered = [] {
            registerTestLogics(std::make_integer_sequence<int, 7>{});
            ComponentRegistry::global().add<TestKit>("TestKit");
            return true;
        }();
        (void)registered;
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Random::global().seed(7);

        char pattern[] = "/tmp/shell-test-XXXXXX";
        folder = mkdtemp(pattern);
        services = std::make_unique<Services>(ServicesOptions{folder, true}, PosixFileSystem::instance());
        store = &services->store;
        ads = services->adSimulator;
        haptics = &services->haptics;

        Status status;
        engine =
            std::make_unique<Engine>(ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/shell", status));
        EXPECT_TRUE(status.ok()) << status.error;
        engine->setFixedFrameTime(true);
        engine->setFacility<Services>(services.get());
        engine->setFacility<SettingsStore>(store);
        engine->setFacility<AdService>(services->ads.get());
        engine->setFacility<AdSimulator>(ads);
        engine->setFacility<AnalyticsService>(&services->analytics);
        engine->setFacility<Haptics>(haptics);
        engine->setFacility<LinkOpener>(&services->links);
        engine->setFacility<DeviceInfo>(&services->device);
        engine->addSystem(std::make_unique<TestServicesSystem>(*engine, *ads, services->links),
                          {FrameStage::Services});
        Tweens::install(*engine);
        installRender(*engine, nullptr);
        installUi(*engine);
        installAnimation(*engine);
        installShell(*engine);
    }
    ~ShellFixture() override {
        engine.reset();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Trace::global().setBuffering(false);
        setLogToStderr(true);
        std::filesystem::remove_all(folder);
    }

    // Loads scene INDEX now, as the app does for its first scene.
    void open(int index) {
        engine->loadScene(index);
        engine->applyPendingLoad();
        collect();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->runFrame(0.0f);
        }
        collect();
    }
    // Runs frames until PREDICATE holds or LIMIT frames have run; false when it never held.
    bool runUntil(const std::function<bool()>& predicate, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) {
                return true;
            }
            frames(1);
        }
        return predicate();
    }
    long frame() const { return engine->time().frameCount; }
    Scene& scene() { return engine->scene(); }
    SceneObject find(const char* name) { return scene().findByName(name); }
    void call(const char* objectName, const char* operation) { find(objectName).callOperation(operation); }
    // Simulator set-up: initialised as scene 0 would have it, without running scene 0.
    void initialiseAdverts() {
        ads->initialize("test", true);
        while (!ads->isInitialized()) {
            ads->update(0.05f);
        }
        collect();
    }

    void collect() {
        for (nlohmann::json& event : Trace::global().drain()) {
            events.push_back(std::move(event));
        }
    }
    std::vector<nlohmann::json> eventsOf(const std::string& kind) {
        collect();
        std::vector<nlohmann::json> out;
        std::copy_if(events.begin(), events.end(), std::back_inserter(out),
                     [&kind](const nlohmann::json& e) { return e.value("kind", "") == kind; });
        return out;
    }
    std::vector<std::string> logLines() {
        std::vector<std::string> out;
        for (const nlohmann::json& e : eventsOf("log")) {
            out.push_back(e.value("text", ""));
        }
        return out;
    }
    // The frame of the first event of KIND whose FIELD is VALUE, -1 when there is none.
    long frameOf(const std::string& kind, const std::string& field, const nlohmann::json& value) const {
        for (const nlohmann::json& e : events) {
            if (e.value("kind", "") == kind && e.contains(field) && e[field] == value) {
                return e.value("frame", -1L);
            }
        }
        return -1;
    }
    // Position in the trace of that event, -1 when there is none.
    long indexOf(const std::string& kind, const std::string& field, const nlohmann::json& value) const {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const nlohmann::json& e = events[i];
            if (e.value("kind", "") == kind && e.contains(field) && e[field] == value) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }

    std::string folder;
    std::unique_ptr<Services> services; // as the app makes them for a headless run
    SettingsStore* store = nullptr;
    AdSimulator* ads = nullptr;
    Haptics* haptics = nullptr;
    std::unique_ptr<Engine> engine;
    std::vector<nlohmann::json> events;
};

} // namespace sq::test
