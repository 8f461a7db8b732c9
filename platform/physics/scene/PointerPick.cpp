/*
 * Casts one ray through the current pointer position and returns the object of the collider it
 * meets, or an empty SceneObject when the physics system, hit or collider is absent.
 */
#include "platform/physics/scene/PointerPick.h"

#include "platform/physics/scene/Collider.h"
#include "platform/physics/scene/PhysicsSystem.h"
#include "platform/scene/Engine.h"

namespace sq {

SceneObject objectUnderPointer(Engine& engine) {
    PhysicsSystem* physics = engine.facility<PhysicsSystem>();
    if (physics == nullptr) {
        return {};
    }
    const std::optional<PhysicsHit> hit = physics->raycastFromCamera(engine.input().pointerPosition());
    return hit.has_value() && hit->collider != nullptr ? hit->collider->object() : SceneObject();
}

} // namespace sq
