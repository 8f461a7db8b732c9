#include "games/washing_machine/Spinner_1.h"

#include "games/washing_machine/Logic_1.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "shell/RegisterStatic.h"

namespace sq {

namespace {

// The green range of the wash level, strictly between the two.
constexpr float kGreenFrom = 0.67f;
constexpr float kGreenTo = 0.92f;
// The drum gains 16 degrees a second per turning frame until its speed passes 540, and loses 15
// per calm frame.
constexpr float kSpeedStep = 16.0f;
constexpr float kSpeedLimit = 540.0f;
constexpr float kSlowStep = 15.0f;
// The water's noise climbs to just above 0.1 while turning and falls to just below 0.04 at rest.
constexpr float kNoiseStep = 0.001f;
constexpr float kNoiseHigh = 0.1f;
constexpr float kNoiseCalm = 0.04f;
constexpr float kWavesTurning = 1.0f;
constexpr float kWavesCalm = 0.1f;
// The foam ring starts at a tenth of the wash and thickens at half.
constexpr float kFoamStart = 0.1f;
constexpr float kFoamThick = 0.5f;
constexpr float kFoamThickRate = 10.0f;

void setWater(const Logic_1& controller, std::string_view property, float value) {
    if (Material* water = controller.waterMaterial()) {
        water->setFloat(property, value);
    }
}

} // namespace

void Spinner_1::registerStaticFields() {
    registerStatic("Spinner_1", "speed", speed, 0.0f);
    registerStatic("Spinner_1", "leftRight", leftRight, true);
    registerStatic("Spinner_1", "isSpin", isSpin, false);
    registerStatic("Spinner_1", "washFinished", washFinished, false);
    registerStatic("Spinner_1", "washLevel", washLevel, 0.0f);
    registerStatic("Spinner_1", "_washSpeed", _washSpeed, 0.0045625f);
    registerStatic("Spinner_1", "_uiSpeed", _uiSpeed, 0.284f);
    registerStatic("Spinner_1", "isGreen", isGreen, false);
    registerStatic("Spinner_1", "isRed", isRed, false);
    registerStatic("Spinner_1", "toggle", toggle, false);
    registerStatic("Spinner_1", "toggle2", toggle2, false);
    registerStatic("Spinner_1", "_minValue", _minValue, 0.0f);
    registerStatic("Spinner_1", "_maxValue", _maxValue, 0.0f);
    registerStatic("Spinner_1", "_waterNoise", _waterNoise, 0.04f);
    registerStatic("Spinner_1", "_waterSpeed", _waterSpeed, 0.1f);
    registerStatic("Spinner_1", "logic", logic, ComponentRef<Logic_1>{});
}

void Spinner_1::reset() {
    washFinished = false;
    washLevel = 0.0f;
    speed = 0.0f;
    isGreen = false;
    isRed = false;
    toggle = false;
    toggle2 = false;
}

void Spinner_1::start() {
    logic = object().scene()->findWithTag("GameController").getComponent<Logic_1>();
    _minValue = kGreenFrom;
    _maxValue = kGreenTo;
}

// --- One turning frame ---

void Spinner_1::rotate() {
    // Without this scene's controller the bounds and the water are not known: nothing turns
    Logic_1* controller = logic.get();
    if (washFinished || controller == nullptr) {
        return;
    }

    if (leftRight && speed <= kSpeedLimit) {
        speed += kSpeedStep;
    } else if (!leftRight && speed >= -kSpeedLimit) {
        speed -= kSpeedStep;
    }

    if (washLevel < 1.0f) {
        SceneObject gauge = controller->scene().findByName("WashUI");
        const Vec3 angles = gauge.localEulerAngles();
        gauge.setLocalEulerAngles(Vec3(angles.x, angles.y, angles.z + _uiSpeed));
        washLevel += _washSpeed;
    }

    if (!toggle) {
        isGreen = _minValue < washLevel && washLevel < _maxValue;
        isRed = washLevel > _maxValue;
    }

    if (_waterNoise <= kNoiseHigh) {
        _waterNoise += kNoiseStep;
    }
    setWater(*controller, Material::kGradientNoise, _waterNoise);
    _waterSpeed = kWavesTurning;
    setWater(*controller, Material::kWaveSpeed, kWavesTurning);
}

// --- Judging, slowing down, foam ---

void Spinner_1::update() {
    Logic_1* controller = logic.get();
    if (controller == nullptr) {
        return;
    }

    if (isGreen && !isSpin && !toggle) {
        controller->startLevelComplete();
        toggle = true;
        washFinished = true;
    }
    if (isRed && !isSpin && !toggle2) {
        controller->startGameOver2();
        toggle2 = true;
        washFinished = true;
    }
    // A full gauge is an over-wash at once, while the dial is still held
    if (washLevel >= 1.0f && !washFinished) {
        controller->startGameOver2();
        washFinished = true;
        toggle2 = true;
    }

    const Input& input = engine().input();
    bool anyDown = input.pointerHeld();
    for (const Touch& touch : input.touches()) {
        anyDown = anyDown || touch.phase != TouchPhase::Ended;
    }
    if (!anyDown || washFinished) {
        slowDown(*controller);
    }

    if (washLevel >= kFoamStart && !bubbleToggle_) {
        if (ParticleSystem* ring = controller->bubblesCircle.get()) {
            ring->play();
        }
        bubbleToggle_ = true;
    }
    if (washLevel >= kFoamThick && !bubbleToggle2_) {
        if (ParticleSystem* ring = controller->bubblesCircle.get()) {
            ring->setRateOverTime(kFoamThickRate);
        }
        bubbleToggle2_ = true;
    }
}

void Spinner_1::slowDown(Logic_1& controller) {
    // A speed whose sign disagrees with the direction drops to 0 at once
    if (leftRight) {
        if (speed >= 0.0f) {
            speed -= kSlowStep;
        }
        if (speed <= 0.0f) {
            speed = 0.0f;
        }
    } else {
        if (speed <= 0.0f) {
            speed += kSlowStep;
        }
        if (speed >= 0.0f) {
            speed = 0.0f;
        }
    }

    if (washFinished) {
        _waterNoise = kNoiseCalm;
        setWater(controller, Material::kGradientNoise, kNoiseCalm);
        return;
    }
    if (_waterNoise >= kNoiseCalm) {
        _waterNoise -= kNoiseStep;
    }
    setWater(controller, Material::kGradientNoise, _waterNoise);
    _waterSpeed = kWavesCalm;
    setWater(controller, Material::kWaveSpeed, kWavesCalm);
}

} // namespace sq
