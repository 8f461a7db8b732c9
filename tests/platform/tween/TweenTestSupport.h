#pragma once
// A headless engine with the tween facility, objects made by code, and two small components:
// Recorder counts the completions it receives (and what its object looked like then), Requester
// runs a test's requests from its frame hook, the way game components make them.
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace sq::test {

class Recorder : public Component {
public:
    struct Call {
        long frame;
        Vec3 position;
        Vec3 localPosition;
        Vec3 localScale;
        Vec3 eulerAngles;
    };
    std::vector<Call> clicks;
    std::vector<Call> others;
    std::function<void()> onClick; // run inside AddClick, after it is recorded

    static void describe(ClassBuilder<Recorder>& builder) {
        builder.operation("AddClick", &Recorder::addClick).operation("Other", &Recorder::other);
    }
    static const ComponentClass& componentClass() {
        static const ComponentClass& registered =
            ComponentRegistry::global().add<Recorder>("TweenTestRecorder");
        return registered;
    }

private:
    Call now() const {
        const SceneObject o = object();
        return {engine().time().frameCount, o.position(), o.localPosition(), o.localScale(), o.eulerAngles()};
    }
    void addClick() {
        clicks.push_back(now());
        if (onClick) {
            onClick();
        }
    }
    void other() { others.push_back(now()); }
};

class Requester : public Component {
public:
    std::function<void(long frame)> each;

    static void describe(ClassBuilder<Requester>&) {}
    static const ComponentClass& componentClass() {
        static const ComponentClass& registered =
            ComponentRegistry::global().add<Requester>("TweenTestRequester");
        return registered;
    }
    void update() override {
        if (each) {
            each(engine().time().frameCount);
        }
    }
};

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() : engine(ContentLibrary::empty()), tweens(Tweens::install(engine)) {
        engine.setFixedFrameTime(true);
    }

    SceneObject make(std::string_view name, Vec3 position = Vec3(0.0f)) {
        SceneObject object = engine.scene().createObject(name);
        object.setPosition(position);
        return object;
    }
    Recorder& recorderOn(SceneObject object) {
        return *engine.scene().addComponent<Recorder>(object, Recorder::componentClass());
    }
    // Runs `each(frame)` in a component's frame hook from the next frame on.
    void requestEachFrame(std::function<void(long frame)> each) {
        SceneObject host = engine.scene().createObject("Requester");
        engine.scene().addComponent<Requester>(host, Requester::componentClass())->each = std::move(each);
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(0.0f);
        }
    }
    long frame() const { return engine.time().frameCount; }

    Engine engine;
    Tweens& tweens;
};

} // namespace sq::test
