#pragma once
// A reference to a component of a scene object, as a field holds it. It resolves through the
// object's handle every time, so a reference to a removed object's component gives nullptr.
#include "platform/scene/SceneObject.h"

namespace sq {

template <class T> class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(T* component) { *this = component; }
    ComponentRef& operator=(T* component) {
        object_ = component != nullptr ? component->object() : SceneObject();
        component_ = component;
        return *this;
    }

    T* get() const { return object_.valid() ? component_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SceneObject object() const { return object_; }

private:
    SceneObject object_;
    T* component_ = nullptr;
};

} // namespace sq
