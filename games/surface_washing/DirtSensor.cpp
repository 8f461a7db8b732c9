/*
 * Turns the tool's entries into a dirt patch into progress on the shared level controller. The
 * controller's step flags decide whether an entry counts, and one private toggle per step keeps a
 * second entry from counting again. The controller is looked up in start; while that reference is
 * empty, entries do nothing.
 */
#include "games/surface_washing/DirtSensor.h"

#include "games/surface_washing/SurfaceLevel.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/physics/scene/Collider.h"
#include "platform/scene/Scene.h"

namespace sq {

namespace {

constexpr int kDirtChild = 1;
constexpr int kFoamChild = 2;
// A washed sensor's foam finishes six times as fast; the sensor goes 2 s after.
constexpr float kFinishingSpeed = 6.0f;
constexpr float kWashedLife = 2.0f;

} // namespace

void DirtSensor::start() {
    logic_ = scene().findWithTag("GameController").getComponent<SurfaceLevel>();
}

void DirtSensor::onTriggerEnter(Collider& other) {
    SurfaceLevel* logic = logic_.get();
    if (logic == nullptr || !other.object().compareTag("Col")) {
        return;
    }
    if (logic->step1 && !toggle_) {
        foam(*logic);
        toggle_ = true;
    }
    // A sensor missed in the foam step still counts here, since toggle_ is not consulted. toggle2_
    // also covers the 2 s the washed object lives on.
    if (logic->step2 && !toggle2_) {
        wash(*logic);
        toggle2_ = true;
    }
}

void DirtSensor::foam(SurfaceLevel& logic) {
    logic.Count += 1;
    if (ParticleSystem* foamParticles = object().child(kFoamChild).getComponent<ParticleSystem>()) {
        foamParticles->play();
    }
}

void DirtSensor::wash(SurfaceLevel& logic) {
    logic.Count += 1;
    object().child(kDirtChild).setActive(false);
    if (ParticleSystem* foamParticles = object().child(kFoamChild).getComponent<ParticleSystem>()) {
        foamParticles->stop();
        foamParticles->setSimulationSpeed(kFinishingSpeed);
    }
    scene().destroy(object(), kWashedLife);
}

} // namespace sq
