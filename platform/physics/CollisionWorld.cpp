// Design: every collider is one btCollisionObject in a btCollisionWorld (dbvt broadphase, default
// configuration and dispatcher); there are no rigid bodies.
// - Shapes. A primitive is built at its final scaled size inside its collider (a std::variant, so a
//   rescale re-emplaces it without touching the heap) and its center goes into the object's transform.
//   A mesh keeps one unscaled BVH and is scaled through btScaledBvhTriangleMeshShape.
// - Filtering. Broadphase groups keep pairs of two non-triggers out of the pair cache, so the narrow
//   phase only runs for pairs that can report; rays carry their own group so they see every collider.
//   A disabled collider is out of the Bullet world altogether.
// - Contacts. A step clears every manifold (so only this step's points count), runs the narrow phase,
//   gathers the overlapping pairs into a reusable vector, sorts it by pair key and merges it with the
//   previous step's sorted vector: new only -> Enter, both -> Stay, old only -> Exit. Each slot has an
//   epoch bumped on disable and destroy; a pair keeps the epochs it began with, so a contact cut off by
//   disable/destroy ends silently and a re-enabled overlap starts over with Enter.
#include "platform/physics/CollisionWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace sq {

namespace {

// Our own broadphase groups, above Bullet's predefined ones.
constexpr int kTriggerGroup = 1 << 6;
constexpr int kSolidGroup = 1 << 7;
constexpr int kRayGroup = 1 << 8;
constexpr int kTriggerMask = kTriggerGroup | kSolidGroup | kRayGroup;
constexpr int kSolidMask = kTriggerGroup | kRayGroup;

// Contact points at most this far apart still count as overlap (touching shapes are in contact).
constexpr btScalar kTouchDistance = 1e-4f;
// Scale components are clamped to this size so no shape collapses and no division by zero happens.
constexpr float kMinScale = 1e-5f;

using PrimitiveShape =
    std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShapeX, btCapsuleShape, btCapsuleShapeZ,
                 btCylinderShapeX, btCylinderShape, btCylinderShapeZ>;

btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool isPositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}
float maxComponent(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

// A mesh's own copy of its triangles and the Bullet shapes built over them; never moves once made.
struct TriangleMesh {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray arrays;
    btBvhTriangleMeshShape bvh;
    btScaledBvhTriangleMeshShape scaled;

    TriangleMesh(std::vector<btScalar> vertexData, std::vector<int> indexData)
        : vertices(std::move(vertexData)), indices(std::move(indexData)),
          arrays(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                 static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(btScalar)),
          bvh(&arrays, true), scaled(&bvh, btVector3(1, 1, 1)) {}
};

struct Collider {
    ColliderShape source; // the unscaled shape; for a mesh an empty MeshShape (its data lives in `mesh`)
    PrimitiveShape primitive;
    std::unique_ptr<TriangleMesh> mesh;
    btCollisionObject object;
    Vec3 position{0.0f};
    Quat rotation = kIdentity;
    Vec3 scale{1.0f};
    Vec3 scaledCenter{0.0f}; // the shape's center in the object's frame, scaled
    bool trigger = false;
    bool enabled = true;
    std::uint64_t userValue = 0;
};

struct Slot {
    std::unique_ptr<Collider> collider;
    std::uint32_t generation = 1;
    std::uint32_t epoch = 0; // bumped on disable and destroy: contacts begun before are void
};

// A pair overlapping in a step, lower slot index in the high half of the key.
struct PairContact {
    std::uint64_t key = 0;
    std::uint32_t epochLow = 0;
    std::uint32_t epochHigh = 0;
};

std::uint64_t pairKey(std::uint32_t low, std::uint32_t high) {
    return (static_cast<std::uint64_t>(low) << 32) | high;
}
std::uint32_t lowIndex(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint32_t highIndex(std::uint64_t key) {
    return static_cast<std::uint32_t>(key & 0xffffffffu);
}

// Joins the pieces of an error message.
template <typename... Parts> std::string message(const Parts&... parts) {
    std::string text;
    (text.append(parts), ...);
    return text;
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string vecText(Vec3 v) {
    return message("(", number(v.x), ", ", number(v.y), ", ", number(v.z), ")");
}

// One message for the first thing wrong with a shape, empty when it is fine.
std::string shapeError(const ColliderShape& shape) {
    constexpr const char* kNotFinite = " is not finite: give it real numbers";
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        if (!isFinite(box->center))
            return message("box collider center ", vecText(box->center), kNotFinite);
        if (!isPositive(box->size.x) || !isPositive(box->size.y) || !isPositive(box->size.z))
            return message("box collider size ", vecText(box->size), " must be above 0 on every axis");
        return {};
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        if (!isFinite(sphere->center))
            return message("sphere collider center ", vecText(sphere->center), kNotFinite);
        if (!isPositive(sphere->radius))
            return message("sphere collider radius ", number(sphere->radius), " must be above 0");
        return {};
    }
    const auto roundError = [kNotFinite](const char* kind, Vec3 center, float radius, float height,
                                         int direction) {
        if (!isFinite(center))
            return message(kind, " collider center ", vecText(center), kNotFinite);
        if (!isPositive(radius))
            return message(kind, " collider radius ", number(radius), " must be above 0");
        if (!isPositive(height))
            return message(kind, " collider height ", number(height), " must be above 0");
        if (direction < 0 || direction > 2)
            return message(kind, " collider direction ", std::to_string(direction),
                           " must be 0 (x), 1 (y) or 2 (z)");
        return std::string{};
    };
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape))
        return roundError("capsule", capsule->center, capsule->radius, capsule->height, capsule->direction);
    if (const auto* cylinder = std::get_if<CylinderShape>(&shape))
        return roundError("cylinder", cylinder->center, cylinder->radius, cylinder->height,
                          cylinder->direction);
    const auto& mesh = std::get<MeshShape>(shape);
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0)
        return message("mesh collider has ", std::to_string(mesh.indices.size()),
                       " indices: it needs three per triangle and at least one triangle");
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (!isFinite(mesh.vertices[i]))
            return message("mesh collider vertex ", std::to_string(i), " ", vecText(mesh.vertices[i]),
                           kNotFinite);
    }
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] >= mesh.vertices.size())
            return message("mesh collider index ", std::to_string(i), " is ", std::to_string(mesh.indices[i]),
                           " but the mesh has only ", std::to_string(mesh.vertices.size()), " vertices");
    }
    return {};
}

std::unique_ptr<TriangleMesh> makeTriangleMesh(const MeshShape& mesh) {
    std::vector<btScalar> vertices;
    vertices.reserve(mesh.vertices.size() * 3);
    for (const Vec3& v : mesh.vertices) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    std::vector<int> indices(mesh.indices.begin(), mesh.indices.end());
    return std::make_unique<TriangleMesh>(std::move(vertices), std::move(indices));
}

// The radius and full height of a capsule or cylinder along `direction` after scaling.
struct RoundSize {
    float radius;
    float height;
};
RoundSize scaledRound(float radius, float height, int direction, Vec3 size) {
    const float cross = std::max(size[(direction + 1) % 3], size[(direction + 2) % 3]);
    return {radius * cross, height * size[direction]};
}

// Builds a primitive at its scaled size in place and returns its scaled center in the object's frame.
Vec3 buildPrimitive(PrimitiveShape& out, const ColliderShape& source, Vec3 scale) {
    const Vec3 size = glm::max(glm::abs(scale), Vec3{kMinScale});
    if (const auto* box = std::get_if<BoxShape>(&source)) {
        out.emplace<btBoxShape>(toBullet(box->size * 0.5f * size));
        return box->center * scale;
    }
    if (const auto* sphere = std::get_if<SphereShape>(&source)) {
        out.emplace<btSphereShape>(sphere->radius * maxComponent(size));
        return sphere->center * scale;
    }
    if (const auto* capsule = std::get_if<CapsuleShape>(&source)) {
        const RoundSize round = scaledRound(capsule->radius, capsule->height, capsule->direction, size);
        // Bullet's capsule height is the distance between the cap centers.
        const float core = std::max(0.0f, round.height - 2.0f * round.radius);
        switch (capsule->direction) {
        case 0:
            out.emplace<btCapsuleShapeX>(round.radius, core);
            break;
        case 1:
            out.emplace<btCapsuleShape>(round.radius, core);
            break;
        default:
            out.emplace<btCapsuleShapeZ>(round.radius, core);
            break;
        }
        return capsule->center * scale;
    }
    const auto& cylinder = std::get<CylinderShape>(source);
    const RoundSize round = scaledRound(cylinder.radius, cylinder.height, cylinder.direction, size);
    btVector3 halfExtents(round.radius, round.radius, round.radius);
    halfExtents[cylinder.direction] = round.height * 0.5f;
    switch (cylinder.direction) {
    case 0:
        out.emplace<btCylinderShapeX>(halfExtents);
        break;
    case 1:
        out.emplace<btCylinderShape>(halfExtents);
        break;
    default:
        out.emplace<btCylinderShapeZ>(halfExtents);
        break;
    }
    return cylinder.center * scale;
}

btCollisionShape* primitivePointer(PrimitiveShape& primitive) {
    return std::visit(
        [](auto& shape) -> btCollisionShape* {
            if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, std::monostate>)
                return nullptr;
            else
                return &shape;
        },
        primitive);
}

// A mesh's scale: signed, each component at least kMinScale in size.
Vec3 meshScaling(Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(scale[axis]) < kMinScale)
            scale[axis] = std::copysign(kMinScale, scale[axis]);
    }
    return scale;
}

// Sizes the collider's shape for its current scale and points its object at it.
void applyScale(Collider& collider) {
    if (collider.mesh) {
        collider.mesh->scaled.setLocalScaling(toBullet(meshScaling(collider.scale)));
        collider.object.setCollisionShape(&collider.mesh->scaled);
        return;
    }
    collider.scaledCenter = buildPrimitive(collider.primitive, collider.source, collider.scale);
    collider.object.setCollisionShape(primitivePointer(collider.primitive));
}

void applyTransform(Collider& collider) {
    const Vec3 origin = collider.position + collider.rotation * collider.scaledCenter;
    collider.object.setWorldTransform(btTransform(toBullet(collider.rotation), toBullet(origin)));
}

bool manifoldTouches(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= kTouchDistance)
            return true;
    }
    return false;
}

} // namespace

// The default configuration meets a sphere and a box with the general convex test, whose deep
// penetration search (EPA) runs every step for a sphere resting inside a trigger box; Bullet's own
// sphere-box test answers the same overlap in closed form.
struct SphereBoxDispatch {
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;

    explicit SphereBoxDispatch(btCollisionDispatcher& dispatcher) {
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    }
};

// Pools for a level's few dozen touching pairs: Bullet's 4096 contact manifolds and pair tests were
// megabytes written through at every start. Past them Bullet takes each from the heap, as when any
// pool runs out; what it computes is the same.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct CollisionWorld::Impl {
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    SphereBoxDispatch sphereBoxDispatch{dispatcher};
    btDbvtBroadphase broadphase;
    // Declared before the world: the world's destructor still reads the objects it holds.
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    std::vector<PairContact> previousContacts; // sorted by key
    std::vector<PairContact> currentContacts;
    std::vector<ContactEvent> events;
    std::size_t colliderCount = 0;

    Collider* find(ColliderId id) const {
        if (id.index >= slots.size() || slots[id.index].generation != id.generation)
            return nullptr;
        return slots[id.index].collider.get();
    }

    ColliderId idOf(std::uint32_t index) const { return {index, slots[index].generation}; }

    void addToWorld(Collider& collider) {
        world.addCollisionObject(&collider.object, collider.trigger ? kTriggerGroup : kSolidGroup,
                                 collider.trigger ? kTriggerMask : kSolidMask);
    }

    std::optional<RayHit> castRay(Vec3 from, Vec3 to, int mask, Collider* only) const;
};

namespace {

// Keeps the nearest hit. Bullet gives a scaled mesh's normal as if the mesh were unscaled; it is
// corrected for the scale here.
class NearestHitCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit NearestHitCallback(const std::vector<Slot>& slots) : slots_(slots) {
        // Bullet's default cast against primitives lands up to a centimetre off; GJK's is exact
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        index = static_cast<std::uint32_t>(m_collisionObject->getUserIndex());
        normal = fromBullet(normalInWorldSpace ? result.m_hitNormalLocal
                                               : m_collisionObject->getWorldTransform().getBasis() *
                                                     result.m_hitNormalLocal);
        const Collider& collider = *slots_[index].collider;
        if (collider.mesh) {
            const Vec3 local = glm::inverse(collider.rotation) * normal;
            normal = collider.rotation * (local / meshScaling(collider.scale));
        }
        return m_closestHitFraction;
    }

    std::uint32_t index = 0;
    Vec3 normal{0.0f};

private:
    const std::vector<Slot>& slots_;
};

} // namespace

std::optional<RayHit> CollisionWorld::Impl::castRay(Vec3 from, Vec3 to, int mask, Collider* only) const {
    const float length = glm::length(to - from);
    if (!isFinite(from) || !isFinite(to) || !(length > 0.0f))
        return std::nullopt;
    NearestHitCallback callback(slots);
    callback.m_collisionFilterGroup = kRayGroup;
    callback.m_collisionFilterMask = mask;
    const btVector3 rayFrom = toBullet(from);
    const btVector3 rayTo = toBullet(to);
    if (only) {
        btTransform fromTransform;
        fromTransform.setIdentity();
        fromTransform.setOrigin(rayFrom);
        btTransform toTransform;
        toTransform.setIdentity();
        toTransform.setOrigin(rayTo);
        btCollisionWorld::rayTestSingle(fromTransform, toTransform, &only->object,
                                        only->object.getCollisionShape(), only->object.getWorldTransform(),
                                        callback);
    } else {
        world.rayTest(rayFrom, rayTo, callback);
    }
    if (!callback.hasHit())
        return std::nullopt;
    const float normalLength = glm::length(callback.normal);
    const Vec3 normal = normalLength > 0.0f ? callback.normal / normalLength : (from - to) / length;
    return RayHit{idOf(callback.index), from + (to - from) * callback.m_closestHitFraction, normal,
                  callback.m_closestHitFraction * length};
}

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}

CollisionWorld::~CollisionWorld() = default;

Status CollisionWorld::create(const ColliderDesc& desc, ColliderId& id) {
    id = {};
    if (const std::string error = shapeError(desc.shape); !error.empty())
        return Status::failure(error);

    // Take the most recently freed slot, or a new one
    Impl& w = *impl_;
    std::uint32_t index = 0;
    if (!w.freeSlots.empty()) {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(w.slots.size());
        w.slots.emplace_back();
    }

    // Build the shape and the object
    auto collider = std::make_unique<Collider>();
    if (const auto* mesh = std::get_if<MeshShape>(&desc.shape)) {
        collider->source = MeshShape{};
        collider->mesh = makeTriangleMesh(*mesh);
    } else {
        collider->source = desc.shape;
    }
    collider->trigger = desc.trigger;
    collider->enabled = desc.enabled;
    collider->userValue = desc.userValue;
    collider->object.setUserIndex(static_cast<int>(index));
    applyScale(*collider);
    applyTransform(*collider);
    if (collider->enabled)
        w.addToWorld(*collider);

    w.slots[index].collider = std::move(collider);
    ++w.colliderCount;
    id = w.idOf(index);
    return Status::success();
}

bool CollisionWorld::destroy(ColliderId id) {
    Collider* collider = impl_->find(id);
    if (!collider)
        return false;
    Impl& w = *impl_;
    if (collider->enabled)
        w.world.removeCollisionObject(&collider->object);
    Slot& slot = w.slots[id.index];
    slot.collider.reset();
    ++slot.epoch;
    if (++slot.generation == 0)
        slot.generation = 1;
    w.freeSlots.push_back(id.index);
    --w.colliderCount;
    return true;
}

bool CollisionWorld::isValid(ColliderId id) const {
    return impl_->find(id) != nullptr;
}

std::size_t CollisionWorld::colliderCount() const {
    return impl_->colliderCount;
}

bool CollisionWorld::setPose(ColliderId id, Vec3 position, Quat rotation, Vec3 scale) {
    Collider* collider = impl_->find(id);
    if (!collider)
        return false;
    const float rotationLength = glm::length(rotation);
    if (!isFinite(position) || !isFinite(scale) || !std::isfinite(rotationLength) || rotationLength < 1e-6f)
        return false;

    // The scene pushes every pose every step; a collider that did not move costs nothing more
    rotation /= rotationLength;
    if (position == collider->position && rotation == collider->rotation && scale == collider->scale)
        return true;
    if (scale != collider->scale) {
        collider->scale = scale;
        applyScale(*collider);
    }
    collider->position = position;
    collider->rotation = rotation;
    applyTransform(*collider);
    // Rays between now and the next step must see the new place
    if (collider->enabled)
        impl_->world.updateSingleAabb(&collider->object);
    return true;
}

bool CollisionWorld::setEnabled(ColliderId id, bool enabled) {
    Collider* collider = impl_->find(id);
    if (!collider)
        return false;
    if (collider->enabled == enabled)
        return true;
    collider->enabled = enabled;
    if (enabled) {
        impl_->addToWorld(*collider);
    } else {
        impl_->world.removeCollisionObject(&collider->object);
        ++impl_->slots[id.index].epoch;
    }
    return true;
}

bool CollisionWorld::isEnabled(ColliderId id) const {
    const Collider* collider = impl_->find(id);
    return collider && collider->enabled;
}

bool CollisionWorld::setTrigger(ColliderId id, bool trigger) {
    Collider* collider = impl_->find(id);
    if (!collider)
        return false;
    if (collider->trigger == trigger)
        return true;
    collider->trigger = trigger;
    // Re-enter the broadphase under the new filter group; the contacts themselves carry on
    if (collider->enabled) {
        impl_->world.removeCollisionObject(&collider->object);
        impl_->addToWorld(*collider);
    }
    return true;
}

bool CollisionWorld::isTrigger(ColliderId id) const {
    const Collider* collider = impl_->find(id);
    return collider && collider->trigger;
}

bool CollisionWorld::setUserValue(ColliderId id, std::uint64_t value) {
    Collider* collider = impl_->find(id);
    if (!collider)
        return false;
    collider->userValue = value;
    return true;
}

std::uint64_t CollisionWorld::userValue(ColliderId id) const {
    const Collider* collider = impl_->find(id);
    return collider ? collider->userValue : 0;
}

void CollisionWorld::step() {
    Impl& w = *impl_;
    w.events.clear();

    // Narrow phase on fresh manifolds (the AABBs are already current: setPose updates them)
    for (int i = 0; i < w.dispatcher.getNumManifolds(); ++i)
        w.dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    w.world.computeOverlappingPairs();
    w.dispatcher.dispatchAllCollisionPairs(w.broadphase.getOverlappingPairCache(), w.world.getDispatchInfo(),
                                           &w.dispatcher);

    // Gather this step's overlapping pairs that involve a trigger
    w.currentContacts.clear();
    for (int i = 0; i < w.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *w.dispatcher.getManifoldByIndexInternal(i);
        if (!manifoldTouches(manifold))
            continue;
        const auto index0 = static_cast<std::uint32_t>(manifold.getBody0()->getUserIndex());
        const auto index1 = static_cast<std::uint32_t>(manifold.getBody1()->getUserIndex());
        if (!w.slots[index0].collider->trigger && !w.slots[index1].collider->trigger)
            continue;
        const std::uint32_t low = std::min(index0, index1);
        const std::uint32_t high = std::max(index0, index1);
        w.currentContacts.push_back({pairKey(low, high), w.slots[low].epoch, w.slots[high].epoch});
    }
    const auto byKey = [](const PairContact& a, const PairContact& b) { return a.key < b.key; };
    std::sort(w.currentContacts.begin(), w.currentContacts.end(), byKey);
    const auto sameKey = [](const PairContact& a, const PairContact& b) { return a.key == b.key; };
    w.currentContacts.erase(std::unique(w.currentContacts.begin(), w.currentContacts.end(), sameKey),
                            w.currentContacts.end());

    // Merge with the last step's pairs, in key order
    const auto emit = [&w](ContactKind kind, std::uint64_t key) {
        w.events.push_back({kind, w.idOf(lowIndex(key)), w.idOf(highIndex(key))});
    };
    const auto stillSame = [&w](const PairContact& contact) {
        return w.slots[lowIndex(contact.key)].epoch == contact.epochLow &&
               w.slots[highIndex(contact.key)].epoch == contact.epochHigh;
    };
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < w.previousContacts.size() || now < w.currentContacts.size()) {
        const bool hasBefore = before < w.previousContacts.size();
        const bool hasNow = now < w.currentContacts.size();
        if (hasNow && (!hasBefore || w.currentContacts[now].key < w.previousContacts[before].key)) {
            emit(ContactKind::Enter, w.currentContacts[now].key);
            ++now;
        } else if (hasBefore && (!hasNow || w.previousContacts[before].key < w.currentContacts[now].key)) {
            // A pair whose collider was disabled or destroyed since ends without a word
            if (stillSame(w.previousContacts[before]))
                emit(ContactKind::Exit, w.previousContacts[before].key);
            ++before;
        } else {
            const bool continued = w.previousContacts[before].epochLow == w.currentContacts[now].epochLow &&
                                   w.previousContacts[before].epochHigh == w.currentContacts[now].epochHigh;
            emit(continued ? ContactKind::Stay : ContactKind::Enter, w.currentContacts[now].key);
            ++before;
            ++now;
        }
    }
    std::swap(w.previousContacts, w.currentContacts);
}

const std::vector<ContactEvent>& CollisionWorld::events() const {
    return impl_->events;
}

std::optional<RayHit> CollisionWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    const float directionLength = glm::length(direction);
    if (!(directionLength > 0.0f) || !(maxDistance > 0.0f))
        return std::nullopt;
    const float length = std::min(maxDistance, kUnlimitedRayLength);
    return impl_->castRay(origin, origin + direction / directionLength * length, kTriggerGroup | kSolidGroup,
                          nullptr);
}

std::optional<RayHit> CollisionWorld::raycastCollider(ColliderId id, Vec3 origin, Vec3 direction,
                                                      float maxDistance) const {
    Collider* collider = impl_->find(id);
    const float directionLength = glm::length(direction);
    if (!collider || !collider->enabled || !(directionLength > 0.0f) || !(maxDistance > 0.0f))
        return std::nullopt;
    const float length = std::min(maxDistance, kUnlimitedRayLength);
    return impl_->castRay(origin, origin + direction / directionLength * length, kTriggerGroup | kSolidGroup,
                          collider);
}

std::optional<RayHit> CollisionWorld::segmentCast(Vec3 from, Vec3 to, bool includeTriggers) const {
    return impl_->castRay(from, to, includeTriggers ? kTriggerGroup | kSolidGroup : kSolidGroup, nullptr);
}

} // namespace sq
