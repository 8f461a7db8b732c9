#pragma once
// A cheap, copyable handle to a scene object. Every call on a handle whose object has been removed
// (or on an empty handle) does nothing and returns a neutral value: empty handles, zero vectors,
// identity rotations, nullptr components. Hold these, never raw pointers, across frames.
#include "platform/core/Math.h"
#include "platform/scene/ObjectId.h"

#include <string>
#include <string_view>
#include <vector>

namespace sq {

class Scene;
class Component;
struct ObjectData;

enum class Space { Self, World };

class SceneObject {
public:
    SceneObject() = default;
    SceneObject(Scene* scene, ObjectId id) : scene_(scene), id_(id) {}

    bool valid() const { return data() != nullptr; }
    explicit operator bool() const { return valid(); }
    ObjectId id() const { return id_; }
    Scene* scene() const { return scene_; }
    bool operator==(const SceneObject& o) const {
        return id_ == o.id_ && (id_.empty() || scene_ == o.scene_);
    }

    // Identity
    const std::string& name() const;
    void setName(std::string_view name);
    const std::string& tag() const;
    void setTag(std::string_view tag);
    bool compareTag(std::string_view tag) const { return valid() && tag == this->tag(); }
    // The template this object was copied from, "" for scene objects.
    const std::string& templateName() const;

    // Activation: activeSelf is the object's own flag, activeInHierarchy also needs every parent.
    bool activeSelf() const;
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy
    SceneObject parent() const;
    int childCount() const;
    SceneObject child(int index) const;
    // Finds a descendant by a relative path "A/B/C" (names of children, one level per part).
    SceneObject find(std::string_view relativePath) const;
    // Re-parents; keepWorld keeps the world placement (default), else keeps the local values.
    void setParent(SceneObject parent, bool keepWorld = true);
    // "/Root/Child" from the scene root.
    std::string path() const;

    // Transform: local values, and world values derived through the parents.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    Quat localRotation() const;
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const;
    void setLocalScale(Vec3 s);
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    // The world scale, ignoring the skew that rotated, non-uniformly scaled parents would give.
    Vec3 lossyScale() const;
    const Mat4& localToWorld() const;
    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // Moves by `delta` along the object's own axes (Self) or the world's.
    void translate(Vec3 delta, Space space = Space::Self);
    // Turns by Euler angles about the object's own axes (Self) or the world's.
    void rotate(Vec3 degrees, Space space = Space::Self);
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Components
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<Component*>& components() const;
    Component* getComponentByClass(std::string_view className) const;
    // Calls operation `name` on every component of this object that has it; none is not an error.
    void callOperation(std::string_view name) const;

    ObjectData* data() const;

private:
    Scene* scene_ = nullptr;
    ObjectId id_{};
};

} // namespace sq

#include "platform/scene/SceneObject.inl"
