#pragma once
#include "platform/scene/Component.h"

namespace sq {

template <class T> T* SceneObject::getComponent() const {
    for (Component* c : components()) {
        if (T* t = dynamic_cast<T*>(c)) {
            return t;
        }
    }
    return nullptr;
}

template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!valid() || (!includeInactive && !activeInHierarchy())) {
        return nullptr;
    }
    if (T* t = getComponent<T>()) {
        return t;
    }
    for (int i = 0, n = childCount(); i < n; ++i) {
        if (T* t = child(i).getComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!valid() || (!includeInactive && !activeInHierarchy())) {
        return;
    }
    for (Component* c : components()) {
        if (T* t = dynamic_cast<T*>(c)) {
            out.push_back(t);
        }
    }
    for (int i = 0, n = childCount(); i < n; ++i) {
        child(i).getComponentsInChildren<T>(out, includeInactive);
    }
}

} // namespace sq
