/*
 * Handles to scene objects: a handle holds a scene and an id, and looks the object's data up again
 * on each call, so one whose object is gone reads neutral values and its setters do nothing.
 * Names, tags, active state and parenting change through the scene. Position, rotation and scale
 * are stored relative to the parent; their setters write the data directly and then mark the world
 * values dirty, and the world getters have the scene bring those up to date before reading. World
 * setters convert to local values and go through the local ones.
 */
#include "platform/scene/SceneObject.h"

#include "platform/core/Euler.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/Scene.h"

namespace sq {

namespace {
// Getters that return references hand these out when there is no object; they live as long as the
// program, where a temporary would leave the caller a dangling reference.
const std::string kEmpty;
const std::vector<Component*> kNoComponents;
const Mat4 kIdentityMatrix(1.0f);
} // namespace

ObjectData* SceneObject::data() const {
    return scene_ != nullptr ? scene_->data(id_) : nullptr;
}

const std::string& SceneObject::name() const {
    const ObjectData* d = data();
    return d != nullptr ? d->name : kEmpty;
}

void SceneObject::setName(std::string_view name) {
    if (valid()) {
        scene_->setName(id_, name);
    }
}

const std::string& SceneObject::tag() const {
    const ObjectData* d = data();
    return d != nullptr ? d->tag : kEmpty;
}

void SceneObject::setTag(std::string_view tag) {
    if (valid()) {
        scene_->setTag(id_, tag);
    }
}

const std::string& SceneObject::templateName() const {
    const ObjectData* d = data();
    return d != nullptr ? d->templateName : kEmpty;
}

bool SceneObject::activeSelf() const {
    const ObjectData* d = data();
    return d != nullptr && d->activeSelf;
}

bool SceneObject::activeInHierarchy() const {
    const ObjectData* d = data();
    return d != nullptr && d->activeInHierarchy;
}

void SceneObject::setActive(bool active) {
    if (valid()) {
        scene_->setActive(id_, active);
    }
}

// A root object gives an invalid handle, which is how path(), setPosition() and setRotation() tell
// that there is no parent to account for.
SceneObject SceneObject::parent() const {
    const ObjectData* d = data();
    return d != nullptr && !d->parent.empty() ? SceneObject(scene_, d->parent) : SceneObject();
}

int SceneObject::childCount() const {
    const ObjectData* d = data();
    return d != nullptr ? static_cast<int>(d->children.size()) : 0;
}

SceneObject SceneObject::child(int index) const {
    const ObjectData* d = data();
    if (d == nullptr || index < 0 || index >= static_cast<int>(d->children.size())) {
        return {};
    }
    return SceneObject(scene_, d->children[static_cast<std::size_t>(index)]);
}

// Follows one child name per step, direct children only, and takes the first match without going
// back: with two children "A" of which only the second holds "B", "A/B" finds nothing. An empty
// path gives the object itself, and a missing step ends the loop with an invalid handle.
SceneObject SceneObject::find(std::string_view relativePath) const {
    SceneObject at = *this;
    while (at.valid() && !relativePath.empty()) {
        const std::size_t slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        SceneObject next;
        for (int i = 0, n = at.childCount(); i < n; ++i) {
            if (at.child(i).name() == part) {
                next = at.child(i);
                break;
            }
        }
        at = next;
        relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    }
    return at;
}

void SceneObject::setParent(SceneObject parent, bool keepWorld) {
    if (valid()) {
        scene_->setParent(id_, parent.id(), keepWorld);
    }
}

std::string SceneObject::path() const {
    if (!valid()) {
        return "";
    }
    const SceneObject up = parent();
    // Recursion ends at the root, so a child "Door" of root "House" gives "/House/Door".
    return (up.valid() ? up.path() : std::string()) + "/" + name();
}

Vec3 SceneObject::localPosition() const {
    const ObjectData* d = data();
    return d != nullptr ? d->localPosition : Vec3(0);
}

void SceneObject::setLocalPosition(Vec3 p) {
    if (ObjectData* d = data()) {
        d->localPosition = p;
        d->worldDirty = false;
        scene_->markWorldDirty(id_);
    }
}

Quat SceneObject::localRotation() const {
    const ObjectData* d = data();
    return d != nullptr ? d->localRotation : kIdentity;
}

void SceneObject::setLocalRotation(Quat q) {
    if (ObjectData* d = data()) {
        // Kept at unit length, so that products of many small turns don't drift and bring scaling
        // into the matrices.
        d->localRotation = glm::normalize(q);
        d->worldDirty = false;
        scene_->markWorldDirty(id_);
    }
}

// Angles are worked out from the quaternion, not stored, so they may differ from those set while
// meaning the same rotation: 370 degrees about one axis doesn't come back as 370.
Vec3 SceneObject::localEulerAngles() const {
    return eulerFromQuat(localRotation());
}

void SceneObject::setLocalEulerAngles(Vec3 degrees) {
    setLocalRotation(quatFromEuler(degrees));
}

Vec3 SceneObject::localScale() const {
    const ObjectData* d = data();
    return d != nullptr ? d->localScale : Vec3(1);
}

void SceneObject::setLocalScale(Vec3 s) {
    if (ObjectData* d = data()) {
        d->localScale = s;
        d->worldDirty = false;
        scene_->markWorldDirty(id_);
    }
}

const Mat4& SceneObject::localToWorld() const {
    const ObjectData* d = data();
    if (d == nullptr) {
        return kIdentityMatrix;
    }
    // Must come before the matrix is read, as a change to this object or a parent only marks it
    // dirty. The result refers to the object's own data, so copy it to keep a value across later
    // changes.
    scene_->updateWorld(*d);
    return d->localToWorld;
}

Vec3 SceneObject::position() const {
    return Vec3(localToWorld()[3]);
}

void SceneObject::setPosition(Vec3 p) {
    const SceneObject up = parent();
    // World is parent matrix times local, so the parent's inverse gives the local position: under
    // an unturned, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as (2,
    // 0, 0).
    setLocalPosition(up.valid() ? Vec3(glm::inverse(up.localToWorld()) * Vec4(p, 1.0f)) : p);
}

Quat SceneObject::rotation() const {
    const ObjectData* d = data();
    if (d == nullptr) {
        return kIdentity;
    }
    scene_->updateWorld(*d);
    return d->worldRotation;
}

void SceneObject::setRotation(Quat q) {
    const SceneObject up = parent();
    // The parent's inverse goes on the left because world rotation is parent times local;
    // quaternion products don't commute.
    setLocalRotation(up.valid() ? glm::inverse(up.rotation()) * q : q);
}

Vec3 SceneObject::eulerAngles() const {
    return eulerFromQuat(rotation());
}

void SceneObject::setEulerAngles(Vec3 degrees) {
    setRotation(quatFromEuler(degrees));
}

Vec3 SceneObject::lossyScale() const {
    const ObjectData* d = data();
    if (d == nullptr) {
        return Vec3(1);
    }
    scene_->updateWorld(*d);
    return d->worldScale;
}

Vec3 SceneObject::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 SceneObject::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 SceneObject::up() const {
    return rotation() * Vec3(0, 1, 0);
}

void SceneObject::translate(Vec3 delta, Space space) {
    if (!valid()) {
        return;
    }
    // For Space::Self the delta is turned but not scaled: (0, 0, 2) moves the object two world
    // units along forward(), whatever its scale.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void SceneObject::rotate(Vec3 degrees, Space space) {
    if (!valid()) {
        return;
    }
    const Quat turn = quatFromEuler(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation() * turn);
    } else {
        setRotation(turn * rotation());
    }
}

// The fourth component of 1 makes the translation count, so this suits points, not directions. For
// an unturned object at (5, 0, 0) with scale 2, local (1, 0, 0) becomes (7, 0, 0), and
// inverseTransformPoint() takes it back.
Vec3 SceneObject::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

const std::vector<Component*>& SceneObject::components() const {
    const ObjectData* d = data();
    return d != nullptr ? d->components : kNoComponents;
}

// Compares the exact class name, so a component of a derived class isn't found under its base's
// name; of several matches the first in the list wins.
Component* SceneObject::getComponentByClass(std::string_view className) const {
    for (Component* c : components()) {
        if (c->componentClass().name == className) {
            return c;
        }
    }
    return nullptr;
}

void SceneObject::callOperation(std::string_view name) const {
    // By index over the live list: an operation may add components to this object (those are
    // called too) or ask for its removal (which waits for the end of the frame).
    for (std::size_t i = 0; i < components().size(); ++i) {
        Component* c = components()[i];
        if (c->dead()) {
            continue;
        }
        // An operation registered with the class comes first; the component's own answer by name
        // is asked for only when the class has none, so one component never runs both.
        if (const auto* op = c->componentClass().operation(name)) {
            (*op)(*c);
        } else if (c->answersOperation(name)) {
            c->callNamedOperation(name);
        }
    }
}

} // namespace sq
