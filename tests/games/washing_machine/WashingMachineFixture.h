#pragma once
// A headless engine over tests/content/washing_machine_unit, with every facility the washing
// machine talks to: tweens, animation, rendering (no backend), physics (the taps' rays), particles,
// the interface (the start, retry and reload buttons), the shell and this mini-game. The scene
// "Game1" holds stand-ins for the machine, the camera, the interface and the kit's templates.
// Input goes in as pointer events at the screen points where a press reaches an object first.
#include "games/washing_machine/Logic_1.h"
#include "games/washing_machine/Spinner_1.h"
#include "platform/core/Random.h"
#include "platform/scene/StaticFields.h"
#include "platform/tween/Tweens.h"
#include "shell/Achievement.h"
#include "shell/UI.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace sq::test {

class WashingMachineFixture : public EngineFixture {
protected:
    WashingMachineFixture() {
        Random::global().seed(11);
        openEngine(SQUEAKY_SOURCE_DIR "/tests/content/washing_machine_unit");
    }

    // Loads "Game1" now and runs its first frame (the start calls).
    void openGame() {
        engine->loadScene("Game1");
        engine->applyPendingLoad();
        frames(1);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    bool runUntil(const std::function<bool()>& predicate, int limit = 1200) {
        for (int i = 0; i < limit && !predicate(); ++i) {
            frames(1);
        }
        return predicate();
    }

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

    bool clipPlayed(const std::string& clip) const {
        for (const nlohmann::json& e : events) {
            if (e.value("kind", "") == "clip" && e.value("clip", "") == clip) {
                return true;
            }
        }
        return false;
    }
};

} // namespace sq::test
