#pragma once
// A test component that writes every hook it gets into a journal ("<object>:<hook>") and can run a
// test's code from its frame hooks. Registered once per process as "Probe" (and "Other").
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace sq {

std::vector<std::string>& journal();
// The journal since the last call, with the lines that match PREFIX only (all when empty)
std::vector<std::string> takeJournal(const std::string& prefix = "");

class Probe : public Component {
public:
    static void describe(ClassBuilder<Probe>& builder);
    // Registers Probe and Other (once) and puts the class-wide fields back
    static void registerClasses();

    std::string label;
    int count = 0;
    float speed = 1.0f;
    SceneObject target;
    std::vector<SceneObject> targets;
    int physicsSteps = 0;
    int updates = 0;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;

    static inline int bumpsEver = 0; // class-wide: survives scene loads

    void bump() {
        ++count;
        ++bumpsEver;
    }

    void onCreate() override { note("create"); }
    void start() override;
    void physicsStep() override { ++physicsSteps; }
    void update() override;
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) { journal().push_back(object().name() + ":" + hook); }
};

// A second class with an operation of the same name, for calls that reach every component
class Other : public Component {
public:
    static void describe(ClassBuilder<Other>& builder) { builder.operation("bump", &Other::bump); }
    int count = 0;
    void bump() { ++count; }
};

} // namespace sq
