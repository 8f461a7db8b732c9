#pragma once
// A headless engine over tests/content/sorting_unit with every facility the sorting level talks
// to: tweens, animation, rendering (no backend), physics (the picks' rays and the slots' triggers),
// the interface, the shell and this mini-game. The scene "Game3" holds the thirteen slots and
// their readers at the game's own places, a camera with the drag input, and stand-ins for the
// kit's templates: bottles Bottle0-Bottle4 (their kind in the name), arrangements Play1-Play14 and
// figures Figure1-Figure3. Row 2's triggers reach forward through the carry depth, so a bottle
// carried along that row passes through its slots.
#include "games/sorting/Logic_3.h"
#include "games/sorting/Sensor_3.h"
#include "games/sorting/Touch_3.h"
#include "platform/core/Random.h"
#include "platform/render/scene/Camera.h"
#include "shell/Achievement.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace sq::test {

class SortingFixture : public EngineFixture {
protected:
    SortingFixture() {
        Random::global().seed(3);
        openEngine(SQUEAKY_SOURCE_DIR "/tests/content/sorting_unit");
    }

    // Loads "Game3" now and runs its first frame (the start calls) and one more (the slots have
    // seen their bottles).
    void openGame() {
        engine->loadScene("Game3");
        engine->applyPendingLoad();
        frames(3);
    }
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
};

} // namespace sq::test
