#pragma once
// A headless engine with the renderer and physics installed, stepping exactly one physics step per
// frame (50 frames a second), and a probe component that writes every trigger call it gets into a
// shared log as "Owner enter Other".
#include "platform/core/Log.h"
#include "platform/physics/scene/BoxCollider.h"
#include "platform/physics/scene/InstallPhysics.h"
#include "platform/physics/scene/PhysicsSystem.h"
#include "platform/physics/scene/SphereCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sq {

class TriggerProbe : public Component {
public:
    static void describe(ClassBuilder<TriggerProbe>&) {}
    static std::vector<std::string>& log() {
        static std::vector<std::string> lines;
        return lines;
    }

    // Runs after the call is logged, for handlers that change the scene
    std::function<void(Collider& other)> onEnter;

    void onTriggerEnter(Collider& other) override {
        write("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void onTriggerStay(Collider& other) override { write("stay", other); }
    void onTriggerExit(Collider& other) override { write("exit", other); }

private:
    void write(const char* what, Collider& other) {
        log().push_back(object().name() + " " + what + " " + other.object().name());
    }
};

class PhysicsSceneFixture : public testing::Test {
protected:
    PhysicsSceneFixture() {
        setLogToStderr(false);
        if (ComponentRegistry::global().find("TriggerProbe") == nullptr) {
            ComponentRegistry::global().add<TriggerProbe>("TriggerProbe");
        }
        reset();
    }
    ~PhysicsSceneFixture() override { setLogToStderr(true); }

    // A new engine, for each case of a table: collider slots, and with them the order of calls,
    // start afresh
    void reset() {
        physics_ = nullptr;
        engine_.reset();
        engine_ = std::make_unique<Engine>(ContentLibrary::empty());
        engine_->setFixedFrameTime(true);
        engine_->time().targetFrameRate = 50;
        installRender(*engine_, nullptr);
        installPhysics(*engine_);
        physics_ = engine_->facility<PhysicsSystem>();
        TriggerProbe::log().clear();
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    std::vector<std::string>& log() { return TriggerProbe::log(); }
    // One frame, one physics step; returns the trigger calls it made and clears the log
    std::vector<std::string> step() {
        log().clear();
        engine_->runFrame(0.0f);
        std::vector<std::string> calls = log();
        log().clear();
        return calls;
    }

    template <class T> T* add(SceneObject object, const char* className) {
        return scene().addComponent<T>(object, *ComponentRegistry::global().find(className));
    }
    SceneObject object(const char* name, Vec3 position, SceneObject parent = {}) {
        SceneObject made = scene().createObject(name, parent);
        made.setPosition(position);
        return made;
    }
    // The collider's fields are set before its onCreate, as content does: the object is made
    // inactive, filled, then activated
    BoxCollider* box(SceneObject on, Vec3 size, bool trigger = false) {
        on.setActive(false);
        auto* collider = add<BoxCollider>(on, "BoxCollider");
        collider->size = size;
        collider->setTrigger(trigger);
        on.setActive(true);
        return collider;
    }
    SphereCollider* sphere(SceneObject on, float radius, bool trigger = false) {
        on.setActive(false);
        auto* collider = add<SphereCollider>(on, "SphereCollider");
        collider->radius = radius;
        collider->setTrigger(trigger);
        on.setActive(true);
        return collider;
    }
    TriggerProbe* probe(SceneObject on) { return add<TriggerProbe>(on, "TriggerProbe"); }
    Camera* mainCamera(Vec3 position, Vec3 euler = Vec3(0.0f)) {
        SceneObject made = object("Main Camera", position);
        made.setTag("MainCamera");
        made.setEulerAngles(euler);
        return add<Camera>(made, "Camera");
    }

    std::unique_ptr<Engine> engine_;
    PhysicsSystem* physics_ = nullptr;
};

} // namespace sq
