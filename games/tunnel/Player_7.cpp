#include "games/tunnel/Player_7.h"

#include "games/tunnel/Logic_7.h"
#include "games/tunnel/SpawnKit_7.h"
#include "platform/physics/scene/Collider.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "shell/UI.h"

namespace sq {

namespace {

// The capsule rolls this much each physics step while it lives.
constexpr float kRollPerStep = 10.0f;
// After the finish it flies to the end piece at this speed and stops this close to it.
constexpr float kFlightSpeed = 3.0f;
constexpr float kFlightStopDistance = 1.0f;
// The end piece's shake when the capsule reaches its sensor.
const Vec3 kSensorShake{1.0f, 1.0f, 10.0f};
constexpr float kSensorShakeTime = 0.5f;

void heavyPulse(Engine& engine) {
    if (Haptics* haptics = engine.facility<Haptics>()) {
        haptics->heavy();
    }
}

} // namespace

void Player_7::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_7>();
    spawnKit_ = controller.getComponent<SpawnKit_7>();
}

void Player_7::physicsStep() {
    const Logic_7* logic = logic_.get();
    if (logic == nullptr) {
        return;
    }
    if (!logic->playerIsDead) {
        scene().findByName("Capsule").rotate(Vec3(kRollPerStep, 0.0f, 0.0f), Space::World);
    }
    if (!logic->levelComplete) {
        return;
    }

    // The flight to the end piece
    const SceneObject target = scene().findWithTag("Object");
    if (!target) {
        return;
    }
    const Vec3 to = target.position() - object().position();
    const float distance = glm::length(to);
    if (distance > kFlightStopDistance) {
        object().translate(to / distance * (kFlightSpeed * GameTime::kFixedStep), Space::World);
    }
}

void Player_7::onTriggerEnter(Collider& other) {
    Logic_7* logic = logic_.get();
    if (logic == nullptr || logic->playerIsDead) {
        return;
    }
    const SceneObject touched = other.object();
    // Once the level is won the leftovers no longer count: the capsule flies through them
    if (touched.compareTag("Obstacle") && !logic->levelComplete) {
        crash(touched, *logic);
    } else if (touched.compareTag("Sensor")) {
        useUp(*logic);
    }
}

void Player_7::crash(SceneObject obstacle, Logic_7& logic) {
    logic.speed = 0.0f;
    logic.playerIsDead = true;
    if (UI* ui = scene().findComponent<UI>()) {
        ui->lose_ui.setActive(true);
    }
    if (const SpawnKit_7* kit = spawnKit_.get(); kit != nullptr && !kit->burst.empty()) {
        engine().content().instantiate(scene(), kit->burst, obstacle.position(), kIdentity);
    }
    scene().destroy(object());
    scene().destroy(obstacle);
    heavyPulse(engine());
}

void Player_7::useUp(Logic_7& logic) {
    if (Tweens* tweens = engine().facility<Tweens>()) {
        tweens->shakeRotation(scene().findWithTag("Object"), kSensorShake, kSensorShakeTime);
    }
    logic.playerIsDead = true;
    scene().destroy(object());
    heavyPulse(engine());
}

} // namespace sq
