/*
 * Links collider components to the collision world through numbered slots and runs both with the
 * frame stages. A slot's handle, index plus generation, is the world collider's user value, so an
 * event or a ray hit leads back to its component, and a handle kept after removal no longer
 * matches. In the Physics stage poses go in first, then the world steps, then contacts go to both
 * objects. live_ lists the enabled colliders whose poses are pushed; setLive keeps it in step with
 * the world's enabled flags.
 */
#include "platform/physics/scene/PhysicsSystem.h"

#include "platform/particles/scene/ParticleSystems.h"
#include "platform/physics/scene/Collider.h"
#include "platform/render/scene/Camera.h"
#include "platform/scene/ObjectData.h"

#include <cassert>

namespace sq {

namespace {

// A slot handle as the world's user value: generation above, index below; never 0
std::uint64_t packHandle(std::uint32_t index, std::uint32_t generation) {
    // Index 2 with generation 1 gives 0x0000000100000002. The cast comes first because shifting a
    // 32-bit value by 32 is undefined.
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}

} // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), tapPoints_(engine, *this) {}

PhysicsSystem::~PhysicsSystem() = default;

Collider* PhysicsSystem::colliderFromUserValue(std::uint64_t value) const {
    const auto index = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
    const auto generation = static_cast<std::uint32_t>(value >> 32);
    // User value 0, which the world gives for a stale id, unpacks to generation 0; slots start at
    // 1 and skip 0, so it matches none.
    if (index >= slots_.size() || slots_[index].generation != generation) {
        return nullptr;
    }
    return slots_[index].collider;
}

SceneObject PhysicsSystem::colliderObject(std::uint64_t colliderUserValue) const {
    const Collider* collider = colliderFromUserValue(colliderUserValue);
    return collider != nullptr ? collider->object() : SceneObject();
}

Status PhysicsSystem::add(Collider& collider, const ColliderDesc& desc) {
    // A slot first: its handle is the world collider's user value
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    ColliderDesc withHandle = desc;
    withHandle.userValue = packHandle(index, slots_[index].generation);
    ColliderId id;
    if (Status status = world_.create(withHandle, id); !status.ok()) {
        // The generation can stay as it is: no component ever received this handle.
        freeSlots_.push_back(index);
        return status;
    }
    slots_[index].collider = &collider;
    collider.handle_ = withHandle.userValue;
    collider.id_ = id;
    collider.liveIndex_ = -1;
    collider.worldTrigger_ = desc.trigger;
    // The pose a new world collider starts with, so the compare in pushPose begins from what the
    // world holds.
    collider.pushedPosition_ = Vec3(0.0f);
    collider.pushedRotation_ = kIdentity;
    collider.pushedScale_ = Vec3(1.0f);
    return Status::success();
}

void PhysicsSystem::remove(Collider& collider) {
    if (colliderFromUserValue(collider.handle_) != &collider) {
        return;
    }
    // Must come before the destroy and the new generation: setLive needs a valid id_ and a handle
    // that still matches.
    setLive(collider, false);
    world_.destroy(collider.id_);
    const auto index = static_cast<std::uint32_t>(collider.handle_ & 0xFFFFFFFFu);
    Slot& slot = slots_[index];
    slot.collider = nullptr;
    // Makes every handle to the old collider stale before the slot is reused; a wrap from
    // 0xFFFFFFFF goes to 1, not 0.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    freeSlots_.push_back(index);
    collider.id_ = {};
}

void PhysicsSystem::setLive(Collider& collider, bool live) {
    if (colliderFromUserValue(collider.handle_) != &collider || collider.inWorld() == live) {
        return;
    }
    if (live) {
        collider.liveIndex_ = static_cast<int>(live_.size());
        live_.push_back(&collider);
        // Forces the pose into the world even when it matches the last one pushed
        collider.pushedRotation_ = Quat(0.0f, 0.0f, 0.0f, 0.0f);
        // The pose goes in before enabling, so the collider does not join contacts at the place it
        // had when it was last live.
        pushPose(collider);
        world_.setEnabled(collider.id_, true);
        return;
    }
    world_.setEnabled(collider.id_, false);
    const auto at = static_cast<std::size_t>(collider.liveIndex_);
    // Swap-remove: from [A, B, C], removing A moves C to place 0 and sets its index to 0. If the
    // collider is itself the last, it is written onto itself, so its own index is reset to -1 only
    // at the end.
    live_[at] = live_.back();
    live_[at]->liveIndex_ = static_cast<int>(at);
    live_.pop_back();
    collider.liveIndex_ = -1;
}

void PhysicsSystem::pushPose(Collider& collider) {
    const ObjectData* d = collider.object().data();
    if (d == nullptr) {
        return;
    }
    // The trigger field may have been set directly (the driver)
    if (collider.trigger_ != collider.worldTrigger_) {
        world_.setTrigger(collider.id_, collider.trigger_);
        collider.worldTrigger_ = collider.trigger_;
    }
    // Brings the object's world transform up to date before the position, rotation and scale are
    // read from it.
    engine_.scene().updateWorld(*d);
    const Vec3 position(d->localToWorld[3]);
    if (position == collider.pushedPosition_ && d->worldRotation == collider.pushedRotation_ &&
        d->worldScale == collider.pushedScale_) {
        return;
    }
    // A refused pose is not recorded, so it differs again at the next push and is tried again.
    if (world_.setPose(collider.id_, position, d->worldRotation, d->worldScale)) {
        collider.pushedPosition_ = position;
        collider.pushedRotation_ = d->worldRotation;
        collider.pushedScale_ = d->worldScale;
    }
}

void PhysicsSystem::pushMovedPoses() {
    for (Collider* collider : live_) {
        pushPose(*collider);
    }
}

void PhysicsSystem::runStage(FrameStage stage) {
    if (stage == FrameStage::Physics) {
        pushMovedPoses();
        world_.step();
        deliverContacts();
        return;
    }
    // Particles: the particle systems collide with this world unless something else was set
    if (!particlesLinked_) {
        // Without particle systems yet, the flag stays false and the next Particles stage looks
        // again.
        if (ParticleSystems* particles = engine_.facility<ParticleSystems>()) {
            if (particles->collisionScene() == nullptr) {
                particles->setCollisionScene(this);
            }
            particlesLinked_ = true;
        }
    }
    pushMovedPoses();
}

bool PhysicsSystem::stillInWorld(std::uint64_t handle) const {
    const Collider* collider = colliderFromUserValue(handle);
    return collider != nullptr && collider->inWorld();
}

void PhysicsSystem::deliverContacts() {
    // The events stay put while handlers run: creating, destroying or moving colliders leaves them
    for (const ContactEvent& event : world_.events()) {
        // A collider destroyed by an earlier handler gives 0 here, and deliver() then skips the
        // event.
        const std::uint64_t a = world_.userValue(event.a);
        const std::uint64_t b = world_.userValue(event.b);
        deliver(a, b, event.kind);
        // Uses the handles read before the first side's handlers ran; if those ended the contact,
        // the check in deliver() stops this side.
        deliver(b, a, event.kind);
    }
}

void PhysicsSystem::deliver(std::uint64_t selfHandle, std::uint64_t otherHandle, ContactKind kind) {
    if (!stillInWorld(selfHandle) || !stillInWorld(otherHandle)) {
        return;
    }
    const SceneObject self = colliderFromUserValue(selfHandle)->object();
    // Fixed before the loop, so a list that grows while handlers run does not lengthen this
    // delivery.
    const std::size_t count = self.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each call may end the contact: both sides are checked again before the next
        if (!stillInWorld(selfHandle) || !stillInWorld(otherHandle)) {
            return;
        }
        Component* component = self.components()[i];
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        // Looked up afresh for each component; it cannot be null, since stillInWorld has just
        // passed.
        Collider& other = *colliderFromUserValue(otherHandle);
        switch (kind) {
        case ContactKind::Enter:
            component->onTriggerEnter(other);
            break;
        case ContactKind::Stay:
            component->onTriggerStay(other);
            break;
        case ContactKind::Exit:
            component->onTriggerExit(other);
            break;
        }
    }
}

std::optional<PhysicsHit> PhysicsSystem::toPhysicsHit(const std::optional<RayHit>& hit) const {
    if (!hit) {
        return std::nullopt;
    }
    Collider* collider = colliderFromUserValue(world_.userValue(hit->collider));
    if (collider == nullptr) {
        return std::nullopt;
    }
    return PhysicsHit{collider, hit->point, hit->normal, hit->distance};
}

std::optional<PhysicsHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    // Objects may have moved since the last stage, so poses go in before the ray is cast.
    // raycastFromCamera gets this too, by calling this method.
    pushMovedPoses();
    return toPhysicsHit(world_.raycast(origin, direction, maxDistance));
}

std::optional<PhysicsHit> PhysicsSystem::raycastFromCamera(Vec2 screenPixel) {
    const Camera* camera = Camera::main(engine_.scene());
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Camera::Ray ray = camera->screenPointToRay(screenPixel);
    return raycast(ray.origin, ray.direction);
}

void PhysicsSystem::sceneUnloading() {
    // Every collider goes; the components' later hooks find their slots moved on
    for (std::uint32_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        // A free slot is already in freeSlots_; adding it twice would give one slot to two
        // colliders.
        if (slot.collider == nullptr) {
            continue;
        }
        world_.destroy(slot.collider->id_);
        slot.collider->liveIndex_ = -1;
        slot.collider->id_ = {};
        slot.collider = nullptr;
        // With the generation moved on, a later onDisable, onDestroy or destructor fails the
        // handle check and leaves the slot alone, even once a new collider uses it.
        slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
        freeSlots_.push_back(index);
    }
    // Emptied in one go, which is why the loop resets liveIndex_ directly instead of swap-removing
    // through setLive.
    live_.clear();
    assert(world_.colliderCount() == 0);
}

} // namespace sq
