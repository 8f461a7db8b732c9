#pragma once
// A headless engine over tests/content/sorting_unit with every facility the sorting level talks
// to: tweens, animation, rendering (no backend), physics (the picks' rays and the slots' triggers),
// the interface, the shell and this mini-game. The scene "Game3" holds the thirteen slots and
// their readers at the game's own places, a camera with the drag input, and stand-ins for the
// kit's templates: bottles Bottle0-Bottle4 (their kind in the name), arrangements Play1-Play14 and
// figures Figure1-Figure3. Row 2's triggers reach forward through the carry depth, so a bottle
// carried along that row passes through its slots.
#include "app/Modules.h"
#include "games/sorting/Logic_3.h"
#include "games/sorting/Sensor_3.h"
#include "games/sorting/Touch_3.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/driver/ScreenProjection.h"
#include "platform/render/scene/Camera.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StaticFields.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/Haptics.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/SettingsStore.h"
#include "shell/Achievement.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sq::test {

class SortingFixture : public ::testing::Test {
protected:
    SortingFixture() {
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Random::global().seed(3);

        char pattern[] = "/tmp/sorting-test-XXXXXX";
        folder_ = mkdtemp(pattern);
        store_ = std::make_unique<SettingsStore>(folder_, PosixFileSystem::instance());
        store_->load();

        Status status;
        engine = std::make_unique<Engine>(
            ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/sorting_unit", status));
        EXPECT_TRUE(status.ok()) << status.error;
        engine->setFixedFrameTime(true);
        engine->setFacility<SettingsStore>(store_.get());
        engine->setFacility<AdService>(&ads_);
        engine->setFacility<Haptics>(&haptics_);
        installModules(*engine);
    }
    ~SortingFixture() override {
        engine.reset();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Trace::global().setBuffering(false);
        setLogToStderr(true);
        std::filesystem::remove_all(folder_);
    }

    // Loads "Game3" now and runs its first frame (the start calls) and one more (the slots have
    // seen their bottles).
    void openGame() {
        engine->loadScene("Game3");
        engine->applyPendingLoad();
        frames(3);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->runFrame(0.0f);
        }
        for (nlohmann::json& event : Trace::global().drain()) {
            events.push_back(std::move(event));
        }
    }
    // Copies named NAME made so far.
    int created(const std::string& name) const {
        int n = 0;
        for (const nlohmann::json& e : events) {
            n += e.value("kind", "") == "create" && e.value("name", "") == name ? 1 : 0;
        }
        return n;
    }

    Scene& scene() { return engine->scene(); }
    Logic_3& logic() {
        Logic_3* controller = scene().findWithTag("GameController").getComponent<Logic_3>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    Sensor_3& slot(int i) {
        Sensor_3* sensor = scene().findByName("Slot" + std::to_string(i)).getComponent<Sensor_3>();
        EXPECT_NE(sensor, nullptr) << "Slot" << i;
        return *sensor;
    }
    // The screen point of a world point through the main camera.
    Vec2 screenOf(Vec3 world) {
        const Camera* camera = Camera::main(scene());
        EXPECT_NE(camera, nullptr);
        const Vec3 s = camera != nullptr ? camera->worldToScreenPoint(world) : Vec3(0.0f);
        return Vec2(s.x, s.y);
    }
    Vec2 slotScreen(int i) { return screenOf(scene().findByName("Slot" + std::to_string(i)).position()); }
    // Where a press reaches OBJECT's own collider first.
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

    std::unique_ptr<Engine> engine;
    std::vector<nlohmann::json> events;

private:
    std::string folder_;
    std::unique_ptr<SettingsStore> store_;
    AdSimulator ads_{true};
    Haptics haptics_;
};

} // namespace sq::test
