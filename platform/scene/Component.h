#pragma once
// The base of every behaviour attached to a scene object.
//
// The engine calls the hooks at fixed moments of the frame (docs/engine.md has the whole order):
//   onCreate      inside the call that creates the object (scene load or template copy), after every
//                 field of every object of that build is set; for an inactive object, when it is
//                 first activated.
//   start         once, before the component's first frame call, in creation order.
//   physicsStep   every fixed 0.02 s step, before contacts are detected.
//   onTrigger*    after a physics step, with the other collider.
//   update        once a frame, in creation order, for enabled components on active objects.
//   onParticleCollision  after particles advance, with the particle system's object.
//   onEnable / onDisable when the component starts or stops receiving calls (activation, enabled);
//                 the first onEnable comes right after the component's onCreate.
//   onDestroy     when the object is removed at the end of the frame.
// A component never deletes itself or its object directly: it calls Scene::destroy.
#include "platform/scene/SceneObject.h"
#include "platform/sequence/Sequence.h"

namespace sq {

class Engine;
class Collider;
struct ComponentClass;

// The registry's index of class T, set when T is registered; -1 before.
template <class T> inline int componentTypeIndex = -1;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject object() const { return SceneObject(scene_, object_); }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    const ComponentClass& componentClass() const { return *class_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled_ && !dead_ && onActiveObject_; }

    bool dead() const { return dead_; }
    bool started() const { return started_; }

    // Starts a timed sequence owned by this component's object (it dies with the object).
    void startSequence(Sequence sequence);

    virtual void onCreate() {}
    virtual void start() {}
    virtual void physicsStep() {}
    virtual void update() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onParticleCollision(SceneObject /*particleSystemObject*/) {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Operations whose names the content gives (a sound cue's name) rather than the class:
    // whether this component answers OPERATION, and the call. The class's own operations are
    // looked up first; most classes have no others.
    virtual bool answersOperation(std::string_view /*operation*/) const { return false; }
    virtual void callNamedOperation(std::string_view /*operation*/) {}
    // The class's operation OPERATION, or one the content named.
    bool hasOperation(std::string_view operation) const;

private:
    friend class Scene;
    friend class Engine;
    Scene* scene_ = nullptr;
    ObjectId object_{};
    const ComponentClass* class_ = nullptr;
    std::uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool receiving_ = false; // between onEnable and onDisable
    bool dead_ = false;
    // The object's activeInHierarchy, kept by the scene whenever that changes (the frame loops ask
    // every component each frame and need not reach the object for it).
    bool onActiveObject_ = false;
};

} // namespace sq
