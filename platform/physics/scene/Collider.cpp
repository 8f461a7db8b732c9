/*
 * Carries a component's fields into a collider of the physics system and keeps the two in step
 * through the component hooks. build() asks the subclass for a shape and adds it disabled;
 * onEnable makes it live, and onDisable and onDestroy undo those steps. Comparing
 * colliderFromUserValue(handle_) with this tells whether the slot still belongs to this component.
 * Local bounds are stored unscaled and taken through the object's matrix when asked for.
 */
#include "platform/physics/scene/Collider.h"

#include "platform/core/Log.h"
#include "platform/physics/scene/PhysicsSystem.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <limits>
#include <variant>

namespace sq {

namespace {

// The unscaled local box a shape fills
void shapeBounds(const ColliderShape& shape, Vec3& min, Vec3& max) {
    const auto around = [&](Vec3 center, Vec3 half) {
        min = center - half;
        max = center + half;
    };
    // Radius 0.5, height 2 and direction 1 give half sizes (0.5, 1, 0.5). The max keeps a capsule
    // shorter than its diameter from getting a box smaller than its end sphere.
    const auto round = [&](Vec3 center, float radius, float height, int direction) {
        Vec3 half(radius);
        if (direction >= 0 && direction < 3) {
            half[direction] = std::max(radius, 0.5f * height);
        }
        around(center, half);
    };
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, BoxShape>) {
                around(s.center, 0.5f * s.size);
            } else if constexpr (std::is_same_v<S, SphereShape>) {
                around(s.center, Vec3(s.radius));
            } else if constexpr (std::is_same_v<S, MeshShape>) {
                // Starting at the first vertex, not at zero, keeps the box of a mesh far from the
                // origin from stretching to it.
                min = s.vertices.empty() ? Vec3(0.0f) : s.vertices[0];
                max = min;
                for (const Vec3& v : s.vertices) {
                    min = glm::min(min, v);
                    max = glm::max(max, v);
                }
            } else {
                round(s.center, s.radius, s.height, s.direction);
            }
        },
        shape);
}

} // namespace

Collider::~Collider() {
    // A build taken back without its hooks still leaves the world tidy
    if (system_ != nullptr) {
        // After onDestroy the handle is already stale, and this second call does nothing.
        system_->remove(*this);
    }
}

void Collider::onCreate() {
    system_ = engine().facility<PhysicsSystem>();
    build();
}

void Collider::build() {
    if (system_ == nullptr) {
        return;
    }
    ColliderDesc desc;
    desc.trigger = trigger_;
    // Only setLive may enable it, since that also puts it in the live list; enabled here, rays
    // would hit it while inWorld() is false.
    desc.enabled = false;
    Status status = describeShape(desc.shape);
    if (status.ok()) {
        status = system_->add(*this, desc);
    }
    if (!status.ok()) {
        logLine(object().path() + ": " + componentClass().name + " has no collider: " + status.error);
        return;
    }
    shapeBounds(desc.shape, localMin_, localMax_);
}

void Collider::onEnable() {
    if (system_ != nullptr) {
        system_->setLive(*this, true);
    }
}

void Collider::onDisable() {
    if (system_ != nullptr) {
        system_->setLive(*this, false);
    }
}

void Collider::onDestroy() {
    if (system_ != nullptr) {
        system_->remove(*this);
    }
}

void Collider::rebuild() {
    if (system_ == nullptr || system_->colliderFromUserValue(handle_) != this) {
        return;
    }
    // Read before remove(), which resets liveIndex_. If build() then fails, the handle stays stale
    // and setLive does nothing.
    const bool wasLive = inWorld();
    system_->remove(*this);
    build();
    if (wasLive) {
        system_->setLive(*this, true);
    }
}

void Collider::setTrigger(bool trigger) {
    trigger_ = trigger;
    if (system_ != nullptr && system_->colliderFromUserValue(handle_) == this) {
        system_->world().setTrigger(id_, trigger);
        // Recorded so that the next pushPose does not send the same flag again.
        worldTrigger_ = trigger;
    }
}

bool Collider::raycast(const Ray& ray, float maxDistance, RayHit& out) {
    if (!inWorld()) {
        return false;
    }
    system_->pushPose(*this);
    const std::optional<RayHit> hit =
        system_->world().raycastCollider(id_, ray.origin, ray.direction, maxDistance);
    if (!hit) {
        return false;
    }
    out = *hit;
    return true;
}

void Collider::worldBounds(Vec3& min, Vec3& max) const {
    const Mat4& toWorld = object().localToWorld();
    min = Vec3(std::numeric_limits<float>::max());
    max = -min;
    // Each bit of corner picks max or min on one axis: 5 (binary 101) takes max x, min y, max z.
    // All eight are needed because a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) != 0 ? localMax_.x : localMin_.x,
                         (corner & 2) != 0 ? localMax_.y : localMin_.y,
                         (corner & 4) != 0 ? localMax_.z : localMin_.z);
        const Vec3 world = Vec3(toWorld * Vec4(local, 1.0f));
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
}

Vec3 Collider::worldCenter() const {
    return object().transformPoint(0.5f * (localMin_ + localMax_));
}

} // namespace sq
