#pragma once
// The storage of one scene object, owned by its Scene. Reach it through a SceneObject handle.
#include "platform/core/Math.h"
#include "platform/scene/ObjectId.h"

#include <memory>
#include <string>
#include <vector>

namespace sq {

class Component;

struct ObjectData {
    std::string name;
    std::string tag = "Untagged";
    std::string templateName;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool pendingDestroy = false;
    ObjectId parent{};
    std::vector<ObjectId> children;
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    // Derived world placement, recomputed on demand after a change up the hierarchy.
    mutable bool worldDirty = true;
    mutable Mat4 localToWorld{1.0f};
    mutable Quat worldRotation{1, 0, 0, 0};
    mutable Vec3 worldScale{1, 1, 1};

    std::vector<std::unique_ptr<Component>> owned;
    std::vector<Component*> components; // the same, for handing out
};

} // namespace sq
