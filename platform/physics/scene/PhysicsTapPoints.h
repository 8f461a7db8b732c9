#pragma once
// The driver's tap_point for objects with colliders: a screen point where the main camera's ray
// meets one of the object's own colliders before any other collider. Objects without a collider
// (interface elements among them) go to the projection that was the engine's ScreenProjection
// before physics was installed, so buttons keep the interface's answer; project() always does.
//
// Points tried, per enabled collider of the object: the projection of the collider's centre, then
// a 5 x 5 grid over the screen rectangle its world bounds project to (the part on screen), nearest
// the centre first. Failures say why and what to do:
//   "Table" covers "Detergent2" at every point tried ...   (every ray met another collider first)
//   "Detergent2" is behind the main camera ...
//   "Detergent2" is off screen ...
#include "platform/driver/ScreenProjection.h"

namespace sq {

class Engine;
class PhysicsSystem;

class PhysicsTapPoints final : public ScreenProjection {
public:
    PhysicsTapPoints(Engine& engine, PhysicsSystem& physics) : engine_(engine), physics_(physics) {}

    // What answers for objects without colliders; not owned, may be nullptr.
    void setFallback(const ScreenProjection* fallback) { fallback_ = fallback; }

    bool project(SceneObject object, Vec3& screen) const override;
    Status tapPoint(SceneObject object, Vec2& point) const override;

private:
    Engine& engine_;
    PhysicsSystem& physics_;
    const ScreenProjection* fallback_ = nullptr;
};

} // namespace sq
