#pragma once
// A headless engine over tests/content/washing_machine_unit, with every facility the washing
// machine talks to: tweens, animation, rendering (no backend), physics (the taps' rays), particles,
// the interface (the start, retry and reload buttons), the shell and this mini-game. The scene
// "Game1" holds stand-ins for the machine, the camera, the interface and the kit's templates.
// Input goes in as pointer events at the screen points where a press reaches an object first.
#include "app/Modules.h"
#include "games/washing_machine/Logic_1.h"
#include "games/washing_machine/Spinner_1.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/driver/ScreenProjection.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StaticFields.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/Haptics.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/SettingsStore.h"
#include "platform/tween/Tweens.h"
#include "shell/Achievement.h"
#include "shell/UI.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sq::test {

class WashingMachineFixture : public ::testing::Test {
protected:
    WashingMachineFixture() {
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Random::global().seed(11);

        char pattern[] = "/tmp/washing-machine-test-XXXXXX";
        folder_ = mkdtemp(pattern);
        store_ = std::make_unique<SettingsStore>(folder_, PosixFileSystem::instance());
        store_->load();

        Status status;
        engine = std::make_unique<Engine>(
            ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/washing_machine_unit", status));
        EXPECT_TRUE(status.ok()) << status.error;
        engine->setFixedFrameTime(true);
        engine->setFacility<SettingsStore>(store_.get());
        engine->setFacility<AdService>(&ads_);
        engine->setFacility<Haptics>(&haptics_);
        installModules(*engine);
    }
    ~WashingMachineFixture() override {
        engine.reset();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Trace::global().setBuffering(false);
        setLogToStderr(true);
        std::filesystem::remove_all(folder_);
    }

    // Loads "Game1" now and runs its first frame (the start calls).
    void openGame() {
        engine->loadScene("Game1");
        engine->applyPendingLoad();
        frames(1);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->runFrame(0.0f);
        }
        collect();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    bool runUntil(const std::function<bool()>& predicate, int limit = 1200) {
        for (int i = 0; i < limit && !predicate(); ++i) {
            frames(1);
        }
        return predicate();
    }

    Scene& scene() { return engine->scene(); }
    SceneObject find(const char* name) { return scene().findByName(name); }
    Logic_1& logic() {
        Logic_1* controller = scene().findWithTag("GameController").getComponent<Logic_1>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    template <class V> V classField(const char* cls, const char* field) {
        const StaticFields::Entry* entry = StaticFields::global().find(cls, field);
        EXPECT_NE(entry, nullptr) << cls << "." << field;
        return entry != nullptr ? entry->write().template get<V>() : V{};
    }
    float washLevel() { return classField<float>("Spinner_1", "washLevel"); }

    // Where a press reaches OBJECT first (its collider, or the topmost button there).
    Vec2 tapPoint(SceneObject object) {
        Vec2 point{-1.0f, -1.0f};
        const ScreenProjection* projection = engine->facility<ScreenProjection>();
        EXPECT_NE(projection, nullptr);
        if (projection != nullptr) {
            const Status s = projection->tapPoint(object, point);
            EXPECT_TRUE(s.ok()) << object.name() << ": " << s.error;
        }
        return point;
    }
    void pointer(InputEvent::Kind kind, Vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        engine->input().queue(e);
    }
    void press(SceneObject object) { pointer(InputEvent::Kind::PointerDown, tapPoint(object)); }
    void release() { pointer(InputEvent::Kind::PointerUp, engine->input().pointerPosition()); }
    // A press and a release one frame apart, and the frame of the release.
    void tap(SceneObject object) {
        const Vec2 at = tapPoint(object);
        pointer(InputEvent::Kind::PointerDown, at);
        frames(1);
        pointer(InputEvent::Kind::PointerUp, at);
        frames(1);
    }

    void collect() {
        for (nlohmann::json& event : Trace::global().drain()) {
            events.push_back(std::move(event));
        }
    }
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (const nlohmann::json& e : events) {
            if (e.value("kind", "") == "log") {
                out.push_back(e.value("text", ""));
            }
        }
        return out;
    }
    bool clipPlayed(const std::string& clip) const {
        for (const nlohmann::json& e : events) {
            if (e.value("kind", "") == "clip" && e.value("clip", "") == clip) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<Engine> engine;
    std::vector<nlohmann::json> events;

private:
    std::string folder_;
    std::unique_ptr<SettingsStore> store_;
    AdSimulator ads_{true};
    Haptics haptics_;
};

} // namespace sq::test
