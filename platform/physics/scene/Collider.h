#pragma once
// The base of the collider components: each owns one collider of the PhysicsSystem's world, sized
// from its fields in its object's local frame, following the object's world position, rotation and
// lossy scale.
//
// Life of the world collider:
//   onCreate   the collider is made from the fields (a bad size or a missing mesh is logged with
//              the object's path and leaves the component without a collider)
//   onEnable   it joins contacts and rays; overlapping it gives an Enter in the next physics step
//   onDisable  (component disabled, object deactivated, removal) its contacts end without Exit
//   onDestroy  the collider is removed
// Poses are pushed before each physics step and before every ray, so a ray cast right after a move
// in a frame hook sees the object where it now stands.
//
// Content fields common to every collider, read by describeCollider():
//   isTrigger  contacts with it are reported (false); pairs of two non-triggers report nothing
// The component's own enabled flag is the collider's enabled flag (setEnabled).
//
// Without a PhysicsSystem in the engine (installPhysics) a collider does nothing and hits nothing.
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/RayHit.h"
#include "platform/render/CameraView.h"
#include "platform/scene/ComponentClass.h"

#include <cstdint>

namespace sq {

class PhysicsSystem;

class Collider : public Component {
public:
    using Ray = CameraView::Ray;

    // This collider only, whatever lies in front of it: the nearest point along `ray` within
    // maxDistance. False when disabled, without a collider or missed; `out` is then untouched.
    bool raycast(const Ray& ray, float maxDistance, RayHit& out);

    bool isTrigger() const { return trigger_; }
    // Turning a trigger into a plain collider ends its contacts with plain colliders with an Exit.
    // The isTrigger field set from outside (the driver) takes effect before the next step.
    void setTrigger(bool trigger);

    // Makes the collider again from the fields, after code changed a size: its contacts end without
    // Exit and, while it still overlaps, begin again with an Enter in the next step.
    void rebuild();

    // True while the collider is in the world and enabled (it takes part in contacts and rays).
    bool inWorld() const { return liveIndex_ >= 0; }
    // The world-space box around the shape and its centre, through the object's transform.
    void worldBounds(Vec3& min, Vec3& max) const;
    Vec3 worldCenter() const;

    ~Collider() override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    template <class T> static void describeCollider(ClassBuilder<T>& builder) {
        builder.template field<bool>("isTrigger", &T::trigger_);
    }
    // The shape this component's fields describe, unscaled, in its object's frame; a failure says
    // which field to fix.
    virtual Status describeShape(ColliderShape& out) const = 0;

    bool trigger_ = false;

private:
    friend class PhysicsSystem;
    void build();

    PhysicsSystem* system_ = nullptr; // the engine's, which outlives every scene object
    std::uint64_t handle_ = 0;        // the system's slot of this collider: the world's user value
    ColliderId id_;
    int liveIndex_ = -1; // place in the system's list of enabled colliders
    Vec3 localMin_{0.0f};
    Vec3 localMax_{0.0f};
    bool worldTrigger_ = false; // the flag the world has
    // The pose last pushed into the world
    Vec3 pushedPosition_{0.0f};
    Quat pushedRotation_ = kIdentity;
    Vec3 pushedScale_{1.0f};
};

} // namespace sq
