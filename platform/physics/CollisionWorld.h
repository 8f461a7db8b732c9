#pragma once
// Contacts and rays for the physics step, on Bullet's collision world. Nothing here moves by itself
// and nothing knows about scene objects: each collider component owns one collider and pushes its
// object's world pose into it (setPose) before every step().
//
// Contacts. A pair of enabled colliders, at least one of them a trigger, is in contact while their
// shapes overlap (a real shape test; touching within 0.1 mm counts). step() reports:
//   Enter  in the step where the contact begins,
//   Stay   in each later step while it lasts,
//   Exit   in the step where the shapes no longer overlap.
// A contact cut short by disabling or destroying either collider ends silently (no Exit); enabling a
// collider again while it still overlaps gives a new Enter in the next step. Turning a trigger into a
// non-trigger ends its contacts with non-triggers with an Exit. Pairs of two non-triggers report nothing.
//
// Event order. events() is sorted by the pair (a.index, b.index), a.index < b.index, each pair at most
// once per step. The most recently freed slot index is reused first, so the same sequence of calls
// always gives the same ids and the same events.
//
// Scale. setPose's scale sizes the shape as content authors expect: a box's size and center scale per
// axis; a sphere's radius by the largest |scale| component; a capsule's or cylinder's radius by the
// larger |scale| of its two cross axes and its height by its own axis; a mesh takes the scale whole
// (mirroring included). Scale components are used no smaller than 1e-5 in size. Moving and turning is
// cheap; changing the scale rebuilds a primitive in place or rescales a mesh, neither allocating.
//
// Rays. A ray that starts inside a box, sphere, capsule or cylinder does not hit that collider; mesh
// triangles are hit from either side. Disabled colliders are never hit.
//
// Costs: setPose of an unmoved collider is a compare; a move updates its broadphase box. Enabling,
// disabling, changing the trigger flag and destroying take the collider out of (or into) Bullet's
// broadphase, which walks Bullet's pair cache: fine per event, not for hundreds of colliders a step.
//
// Threading: one thread; every call may be made between steps, including from handlers of events().
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/RayHit.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace sq {

class CollisionWorld {
public:
    // Bullet needs a finite ray end: a ray "without limit" reaches this far (metres).
    static constexpr float kUnlimitedRayLength = 1000.0f;

    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Makes a collider at the origin with identity rotation and scale 1; call setPose before the
    // next step. On bad sizes or a broken mesh returns a failure naming the field and leaves `id` empty.
    Status create(const ColliderDesc& desc, ColliderId& id);
    // Removes the collider at once: its contacts end without Exit and its id goes stale.
    bool destroy(ColliderId id);
    bool isValid(ColliderId id) const;
    std::size_t colliderCount() const;

    // The object's world pose. A non-finite value or a zero rotation is refused (returns false) and
    // the last pose stays. The rotation is normalised here.
    bool setPose(ColliderId id, Vec3 position, Quat rotation, Vec3 scale = Vec3{1.0f});

    // Disabling drops the collider's contacts without Exit and hides it from rays.
    bool setEnabled(ColliderId id, bool enabled);
    bool isEnabled(ColliderId id) const;
    bool setTrigger(ColliderId id, bool trigger);
    bool isTrigger(ColliderId id) const;
    bool setUserValue(ColliderId id, std::uint64_t value);
    std::uint64_t userValue(ColliderId id) const; // 0 for a stale id

    // Contact detection for one physics step; replaces events(). No allocation once the buffers
    // have grown to the scene's number of contacts.
    void step();
    // The events of the last step, valid until the next step() (creating, destroying or moving
    // colliders meanwhile does not touch it, but an id in it may have gone stale: check isValid).
    const std::vector<ContactEvent>& events() const;

    // Nearest hit along a ray over every enabled collider, triggers included. `direction` need not be
    // unit length; a zero direction or a maxDistance <= 0 hits nothing. maxDistance is capped at
    // kUnlimitedRayLength, so the default reaches that far.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity()) const;
    // The same ray against this one collider only (nothing for a disabled or stale one).
    std::optional<RayHit> raycastCollider(ColliderId id, Vec3 origin, Vec3 direction,
                                          float maxDistance = std::numeric_limits<float>::infinity()) const;
    // Nearest hit on the segment from..to, for particles: non-triggers only unless includeTriggers.
    std::optional<RayHit> segmentCast(Vec3 from, Vec3 to, bool includeTriggers) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sq
