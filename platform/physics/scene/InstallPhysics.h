#pragma once
// Puts contacts and rays into an engine: registers the collider component classes ("BoxCollider",
// "SphereCollider", "CapsuleCollider", "CylinderCollider", "MeshCollider"; once per process), adds
// the PhysicsSystem to the Physics and Particles stages and sets it as engine.facility<PhysicsSystem>(),
// and answers the driver's tap_point for objects with colliders: its PhysicsTapPoints becomes the
// engine's ScreenProjection, in front of the renderer's, and the renderer's MainCameraProjection
// gets the physics ray. Call after installRender and before content loads.
namespace sq {

class Engine;

void registerPhysicsComponents();
void installPhysics(Engine& engine);

} // namespace sq
