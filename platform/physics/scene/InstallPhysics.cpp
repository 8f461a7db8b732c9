/*
 * Wires physics into an engine: component classes first, then the system with its stages and
 * facility, then the tap points and the camera projection's ray. The later steps look up
 * facilities the renderer has set, so the renderer has to be installed before.
 */
#include "platform/physics/scene/InstallPhysics.h"

#include "platform/physics/scene/BoxCollider.h"
#include "platform/physics/scene/CapsuleCollider.h"
#include "platform/physics/scene/CylinderCollider.h"
#include "platform/physics/scene/MeshCollider.h"
#include "platform/physics/scene/PhysicsSystem.h"
#include "platform/physics/scene/SphereCollider.h"
#include "platform/render/scene/MainCameraProjection.h"
#include "platform/scene/ComponentRegistry.h"

#include <memory>

namespace sq {

void registerPhysicsComponents() {
    // The content class names; content and games name them, so they never change
    ComponentRegistry& registry = ComponentRegistry::global();
    // One name stands for all five, as they are registered together; a second engine in the
    // process stops here.
    if (registry.find("BoxCollider") != nullptr) {
        return;
    }
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<CylinderCollider>("CylinderCollider");
    registry.add<MeshCollider>("MeshCollider");
}

void installPhysics(Engine& engine) {
    registerPhysicsComponents();
    auto system = std::make_unique<PhysicsSystem>(engine);
    // Taken before the move below empties system.
    PhysicsSystem& physics = *system;
    engine.addSystem(std::move(system), {FrameStage::Physics, FrameStage::Particles});
    engine.setFacility<PhysicsSystem>(&physics);

    // The driver's tap points: colliders here, everything else (interface buttons) as before
    physics.tapPoints().setFallback(engine.facility<ScreenProjection>());
    engine.setFacility<ScreenProjection>(&physics.tapPoints());
    if (MainCameraProjection* projection = engine.facility<MainCameraProjection>()) {
        projection->setRayCast([&physics](const CameraView::Ray& ray) {
            const std::optional<PhysicsHit> hit = physics.raycast(ray.origin, ray.direction);
            return hit ? hit->collider->object() : SceneObject();
        });
    }
}

} // namespace sq
