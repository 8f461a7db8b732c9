/*
 * Turns paths and material property names into small numbers while clips bind, then uses those
 * numbers to write values every frame. The numbers are positions in lists that only grow, so they
 * stay valid for the life of this object, and the setters expect only numbers handed out here.
 * supports() must accept a material or image property before its channels are written, because it
 * stores the component reference that those setters use.
 */
#include "platform/animation/scene/AnimatedObject.h"

#include "platform/core/Euler.h"

#include <algorithm>

namespace sq {

namespace {

// Gives a reference into the caller's colour, so assigning to it changes one channel of that copy.
// Channels 0, 1 and 2 are red, green and blue; any other number means alpha.
float& channelOf(Color& color, int channel) {
    switch (channel) {
    case 0:
        return color.r;
    case 1:
        return color.g;
    case 2:
        return color.b;
    default:
        return color.a;
    }
}

} // namespace

int AnimatedObject::resolve(std::string_view path) {
    const auto known = targetByPath_.find(std::string(path));
    if (known != targetByPath_.end()) {
        return known->second;
    }
    // The root itself, or a descendant by child names; inactive ones count (a clip may show them)
    const SceneObject object = path.empty() ? root_ : root_.find(path);
    // The size before the append is the index of the new entry: with two targets present, the next
    // one gets 2. A path that finds nothing gets -1 and adds no entry.
    const int index = object.valid() ? static_cast<int>(targets_.size()) : -1;
    if (object.valid()) {
        Target& added = targets_.emplace_back();
        added.object = object;
    }
    // Failures are remembered too, so a path that gave -1 keeps giving -1 even if a child of that
    // name is added later.
    targetByPath_.emplace(std::string(path), index);
    return index;
}

bool AnimatedObject::supports(int target, const AnimatedProperty& property) {
    // Rejects the -1 of an unresolved path before the cast, which would turn it into a huge index.
    if (target < 0 || static_cast<std::size_t>(target) >= targets_.size()) {
        return false;
    }
    Target& t = targets_[static_cast<std::size_t>(target)];
    switch (property.kind) {
    case PropertyKind::Position:
    case PropertyKind::Rotation:
    case PropertyKind::Scale:
    case PropertyKind::Active:
        return true;
    case PropertyKind::MaterialFloat:
    case PropertyKind::MaterialColor: {
        // A renderer whose first material loaded
        MeshRenderer* renderer = t.object.getComponent<MeshRenderer>();
        if (renderer == nullptr || renderer->material(0) == nullptr) {
            return false;
        }
        t.renderer = renderer;
        return true;
    }
    case PropertyKind::ImageColor:
        t.image = t.object.getComponent<Image>();
        return static_cast<bool>(t.image);
    }
    return false;
}

int AnimatedObject::materialPropertyId(std::string_view name) {
    // Ids are shared by all targets of this object: the first name gets 0, the next new one 1, and
    // asking for the first again gives 0.
    const auto known = std::find(materialProperties_.begin(), materialProperties_.end(), name);
    if (known != materialProperties_.end()) {
        return static_cast<int>(known - materialProperties_.begin());
    }
    materialProperties_.emplace_back(name);
    return static_cast<int>(materialProperties_.size()) - 1;
}

void AnimatedObject::setPositionChannel(int target, int axis, float value) {
    SceneObject object = targets_[static_cast<std::size_t>(target)].object;
    // Curves write one axis at a time, so the other two are read back and kept.
    Vec3 position = object.localPosition();
    position[axis] = value;
    object.setLocalPosition(position);
}

void AnimatedObject::setRotationChannel(int target, int axis, float degrees) {
    Target& t = targets_[static_cast<std::size_t>(target)];
    if (!t.object.valid()) {
        return;
    }
    // Take the angles back from the object when someone else has turned it since our last write
    if (!t.eulerKnown || t.object.localRotation() != t.written) {
        t.euler = t.object.localEulerAngles();
        t.eulerKnown = true;
    }
    // Working from remembered angles avoids a round trip through the quaternion, which can return
    // a different but equal set of angles. With (0, 200, 0) remembered, writing 10 to x gives (10,
    // 200, 0).
    t.euler[axis] = degrees;
    t.object.setLocalRotation(quatFromEuler(t.euler));
    // Stores what the object now holds, not the quaternion passed in. The check above compares
    // exactly, so any adjustment made by the setter would otherwise look like a turn by someone
    // else.
    t.written = t.object.localRotation();
}

void AnimatedObject::setScaleChannel(int target, int axis, float value) {
    SceneObject object = targets_[static_cast<std::size_t>(target)].object;
    Vec3 scale = object.localScale();
    scale[axis] = value;
    object.setLocalScale(scale);
}

void AnimatedObject::setActive(int target, bool active) {
    SceneObject object = targets_[static_cast<std::size_t>(target)].object;
    // A curve that holds the same value over many frames makes no repeated setActive calls.
    if (object.valid() && object.activeSelf() != active) {
        object.setActive(active);
    }
}

Material* AnimatedObject::firstMaterial(int target) const {
    MeshRenderer* renderer = targets_[static_cast<std::size_t>(target)].renderer.get();
    // The material is looked up on each write, so values follow the renderer if its first material
    // is replaced.
    return renderer != nullptr ? renderer->material(0) : nullptr;
}

void AnimatedObject::setMaterialFloat(int target, int property, float value) {
    if (Material* material = firstMaterial(target)) {
        material->setFloat(materialProperties_[static_cast<std::size_t>(property)], value);
    }
}

void AnimatedObject::setMaterialColorChannel(int target, int property, int channel, float value) {
    Material* material = firstMaterial(target);
    if (material == nullptr) {
        return;
    }
    const std::string& name = materialProperties_[static_cast<std::size_t>(property)];
    Color color = material->color(name);
    // This changes only the local copy; the material sees the new channel through setColor below.
    channelOf(color, channel) = value;
    material->setColor(name, color);
}

void AnimatedObject::setImageColorChannel(int target, int channel, float value) {
    Image* image = targets_[static_cast<std::size_t>(target)].image.get();
    if (image == nullptr) {
        return;
    }
    Color color = image->color();
    channelOf(color, channel) = value;
    image->setColor(color);
}

} // namespace sq
