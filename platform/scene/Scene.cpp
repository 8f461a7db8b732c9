/*
 * Stores the scene's objects in reusable slots and keeps their hierarchy, world placement, lookup
 * lists and component hooks in step. Handles are resolved through data(), which rejects an id
 * whose generation is out of date. A change of activity flows down the tree through refreshActive,
 * which updates the name and tag lists and switches components through setReceiving. Removal has
 * two phases: removeNow marks components dead and parks their storage in the graveyard, then
 * compact drops the pointers to them and frees it. Between the two, the lists can still hold dead
 * components.
 */
#include "platform/scene/Scene.h"

#include "platform/core/Trace.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>

namespace sq {

namespace {
// Lets findAllWithTag return a reference even for a tag it has never seen.
const std::vector<ObjectId> kNoObjects;
}

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    clear();
}

// If slot 3 is at generation 1, the id {3, 1} resolves; after a removal the slot is at 2 and the
// same id gives nullptr, even when a new object lives there. The object is allocated apart from
// its slot, so the pointer survives growth of slots_.
ObjectData* Scene::data(ObjectId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

void Scene::eraseId(std::vector<ObjectId>& list, ObjectId id) {
    // From the back: removals take children last first, and the newest objects go soonest
    const auto it = std::find(list.rbegin(), list.rend(), id);
    if (it != list.rend()) {
        // A reverse iterator's base() lies one element further on: for b in [a, b, c], it.base()
        // is c, and next(it).base() is b itself.
        list.erase(std::next(it).base());
    }
}

SceneObject Scene::createObject(std::string_view name, SceneObject parent) {
    // Take a slot; its generation already moved on when it was freed.
    std::uint32_t slotIndex;
    if (!freeSlots_.empty()) {
        slotIndex = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slotIndex = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    // Taken only after the push_back above, which may move the slots.
    Slot& slot = slots_[slotIndex];
    slot.object = std::make_unique<ObjectData>();
    const ObjectId id{slotIndex, slot.generation};
    ObjectData& d = *slot.object;
    d.name = name;
    ++liveObjects_;

    // A parent that is gone or belongs to another scene counts as none, and the object becomes a
    // root.
    ObjectData* p = parent.scene() == this ? data(parent.id()) : nullptr;
    if (p != nullptr) {
        d.parent = parent.id();
        p->children.push_back(id);
        d.activeInHierarchy = p->activeInHierarchy;
    } else {
        roots_.push_back(id);
    }
    // The name and tag lists hold active objects only; the code that changes activity, name or tag
    // keeps to this.
    if (d.activeInHierarchy) {
        index(id, d);
    }
    return SceneObject(this, id);
}

Component* Scene::addComponent(SceneObject object, const ComponentClass& cls) {
    ObjectData* d = data(object.id());
    if (d == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Component> owned = cls.create();
    Component* c = owned.get();
    c->scene_ = this;
    c->object_ = object.id();
    c->class_ = &cls;
    c->creationOrder_ = nextCreationOrder_++;
    // A copy of the object's activity, kept on the component; refreshActive updates it whenever
    // the object's state changes.
    c->onActiveObject_ = d->activeInHierarchy;
    d->owned.push_back(std::move(owned));
    d->components.push_back(c);
    if (static_cast<std::size_t>(cls.typeIndex) >= byClass_.size()) {
        byClass_.resize(static_cast<std::size_t>(cls.typeIndex) + 1);
    }
    byClass_[static_cast<std::size_t>(cls.typeIndex)].push_back(c);
    // Several lists now hold this raw pointer besides the owning one. Each of them must be purged
    // in compact before the component is freed.
    ordered_.push_back(c);
    pendingStart_.push_back(c);
    // Outside a build (a component added by code), the create hook runs at once.
    if (buildDepth_ == 0 && d->activeInHierarchy) {
        // Set before the hook, so that a runCreateHooks call triggered from inside onCreate does
        // not pick this component up again.
        c->created_ = true;
        c->onCreate();
        enableIfActive(*c);
    }
    return c;
}

void Scene::runCreateHooks(SceneObject root) {
    // Collect the active subtree's components, then call them in creation order.
    std::vector<Component*> list;
    std::vector<ObjectId> stack{root.id()};
    while (!stack.empty()) {
        const ObjectId id = stack.back();
        stack.pop_back();
        ObjectData* d = data(id);
        // An inactive object ends the branch, since nothing below it can be active.
        if (d == nullptr || !d->activeInHierarchy) {
            continue;
        }
        for (Component* c : d->components) {
            if (!c->created_) {
                list.push_back(c);
            }
        }
        stack.insert(stack.end(), d->children.rbegin(), d->children.rend());
    }
    std::sort(list.begin(), list.end(),
              [](const Component* a, const Component* b) { return a->creationOrder_ < b->creationOrder_; });
    // Each component's create call, then its enable call (unless the create calls deactivated it)
    for (Component* c : list) {
        // All are marked before the first hook runs: a hook that activates an object starts a
        // nested runCreateHooks, which would otherwise collect the same components and create them
        // twice.
        c->created_ = true;
    }
    for (Component* c : list) {
        if (!c->dead_) {
            c->onCreate();
            enableIfActive(*c);
        }
    }
}

// Asks again whether the object is active, because onCreate may have switched it off. The
// component's own enabled flag is checked in setReceiving.
void Scene::enableIfActive(Component& c) {
    const ObjectData* d = data(c.object_);
    if (!c.dead_ && d != nullptr && d->activeInHierarchy) {
        setReceiving(c, true);
    }
}

// The single gate for onEnable and onDisable. Because a repeated state returns early, the two
// calls strictly alternate for a component, starting with onEnable.
void Scene::setReceiving(Component& c, bool on) {
    if (c.receiving_ == on) {
        return;
    }
    if (on && !c.enabled_) {
        return;
    }
    // Changed before the hook, so a hook that asks for the same state again returns at once
    // instead of recursing.
    c.receiving_ = on;
    if (on) {
        c.onEnable();
    } else {
        c.onDisable();
    }
}

void Scene::componentEnabledChanged(Component& c) {
    const ObjectData* d = data(c.object_);
    // Before onCreate a change of the flag calls no hook; enableIfActive takes it into account
    // after creation.
    if (d == nullptr || !c.created_) {
        return;
    }
    setReceiving(c, c.enabled_ && d->activeInHierarchy);
}

void Scene::index(ObjectId id, ObjectData& d) {
    byName_[d.name].push_back(id);
    byTag_[d.tag].push_back(id);
}

void Scene::unindex(ObjectId id, ObjectData& d) {
    // The entry can be missing: clear() empties both maps before it removes the objects.
    if (auto it = byName_.find(d.name); it != byName_.end()) {
        eraseId(it->second, id);
    }
    if (auto it = byTag_.find(d.tag); it != byTag_.end()) {
        eraseId(it->second, id);
    }
}

void Scene::setName(ObjectId id, std::string_view name) {
    ObjectData* d = data(id);
    if (d == nullptr) {
        return;
    }
    // Must come before the new name is stored, because unindex looks the entry up under the name
    // the object has now.
    if (d->activeInHierarchy) {
        unindex(id, *d);
    }
    d->name = name;
    if (d->activeInHierarchy) {
        index(id, *d);
    }
}

void Scene::setTag(ObjectId id, std::string_view tag) {
    ObjectData* d = data(id);
    if (d == nullptr) {
        return;
    }
    if (d->activeInHierarchy) {
        unindex(id, *d);
    }
    d->tag = tag;
    if (d->activeInHierarchy) {
        index(id, *d);
    }
}

void Scene::refreshActive(ObjectId id, bool parentActive) {
    ObjectData* d = data(id);
    if (d == nullptr) {
        return;
    }
    // An object is active only if it and all its ancestors are. A child with activeSelf true under
    // an inactive parent stays inactive, and comes on by itself when the parent does.
    const bool now = parentActive && d->activeSelf;
    if (now != d->activeInHierarchy) {
        d->activeInHierarchy = now;
        for (Component* c : d->components) {
            c->onActiveObject_ = now;
        }
        if (now) {
            index(id, *d);
        } else {
            unindex(id, *d);
        }
        // Components of a newly active object that were never created get onCreate below.
        if (!now) {
            for (Component* c : d->components) {
                setReceiving(*c, false);
            }
        } else {
            for (Component* c : d->components) {
                // Components not yet created are passed over, so that onEnable does not come
                // before onCreate.
                if (c->created_) {
                    setReceiving(*c, true);
                }
            }
        }
    }
    for (const ObjectId child : d->children) {
        refreshActive(child, now);
    }
}

void Scene::setActive(ObjectId id, bool active) {
    ObjectData* d = data(id);
    if (d == nullptr || d->activeSelf == active) {
        return;
    }
    d->activeSelf = active;
    const ObjectData* p = data(d->parent);
    // The object's own flag has changed, but under an inactive parent its effective state does
    // not, and then no hooks run.
    refreshActive(id, p == nullptr || p->activeInHierarchy);
    // Handles objects that were inactive until now and so never had their create calls. During a
    // build these are held back.
    if (active && d->activeInHierarchy && buildDepth_ == 0) {
        runCreateHooks(SceneObject(this, id));
    }
}

// Relies on one invariant: a dirty object's whole subtree is dirty. This lets repeated moves of
// the same object stop at the first check.
void Scene::markWorldDirty(ObjectId id) {
    ObjectData* d = data(id);
    if (d == nullptr || d->worldDirty) {
        // Already dirty: its subtree is dirty too.
        return;
    }
    d->worldDirty = true;
    for (const ObjectId child : d->children) {
        markWorldDirty(child);
    }
}

void Scene::updateWorld(const ObjectData& d) const {
    if (!d.worldDirty) {
        return;
    }
    // Applied to a point from right to left: scale, then rotation, then translation.
    Mat4 local = glm::translate(Mat4(1.0f), d.localPosition) * glm::mat4_cast(d.localRotation) *
                 glm::scale(Mat4(1.0f), d.localScale);
    const ObjectData* p = data(d.parent);
    if (p != nullptr) {
        // The parent is brought up to date first, recursively, so one call refreshes as many
        // ancestors as are dirty.
        updateWorld(*p);
        d.localToWorld = p->localToWorld * local;
        d.worldRotation = p->worldRotation * d.localRotation;
        // Scales multiply per axis without regard to rotation: a child of scale 3 under a parent
        // of scale 2 gets 6.
        d.worldScale = p->worldScale * d.localScale;
    } else {
        d.localToWorld = local;
        d.worldRotation = d.localRotation;
        d.worldScale = d.localScale;
    }
    d.worldDirty = false;
}

void Scene::setParent(ObjectId id, ObjectId parentId, bool keepWorld) {
    ObjectData* d = data(id);
    if (d == nullptr || d->parent == parentId) {
        return;
    }
    ObjectData* p = data(parentId);
    // Refuse to put an object under its own descendant.
    for (ObjectId up = parentId; !up.empty();) {
        if (up == id) {
            return;
        }
        const ObjectData* u = data(up);
        up = u != nullptr ? u->parent : ObjectId{};
    }
    // World placement is read before the links change, while the old parent still defines it.
    updateWorld(*d);
    const Vec3 worldPos = Vec3(d->localToWorld[3]);
    const Quat worldRot = d->worldRotation;
    const Vec3 worldScale = d->worldScale;

    if (ObjectData* old = data(d->parent)) {
        eraseId(old->children, id);
    } else {
        eraseId(roots_, id);
    }
    // A parent id that no longer resolves makes the object a root.
    if (p != nullptr) {
        d->parent = parentId;
        p->children.push_back(id);
    } else {
        d->parent = {};
        roots_.push_back(id);
    }
    if (keepWorld) {
        if (p != nullptr) {
            updateWorld(*p);
            // Brings the old world position into the parent's space: world (7, 0, 0) under an
            // unrotated, unscaled parent at (5, 0, 0) becomes local (2, 0, 0).
            d->localPosition = Vec3(glm::inverse(p->localToWorld) * Vec4(worldPos, 1.0f));
            d->localRotation = glm::inverse(p->worldRotation) * worldRot;
            d->localScale = worldScale / p->worldScale;
        } else {
            d->localPosition = worldPos;
            d->localRotation = worldRot;
            d->localScale = worldScale;
        }
    }
    // markWorldDirty stops at an object that is already dirty, so the flag must be off for the
    // descendants to be reached.
    d->worldDirty = false;
    markWorldDirty(id);
    // The new parent's activity may differ from the old one's, which can enable or disable the
    // whole subtree.
    refreshActive(id, p == nullptr || p->activeInHierarchy);
}

void Scene::destroy(SceneObject object, float delay) {
    ObjectData* d = data(object.id());
    if (d == nullptr) {
        return;
    }
    if (delay <= 0.0f) {
        // The flag keeps an object asked for twice from being queued twice. Until processDestroys
        // runs, its handle still resolves.
        if (!d->pendingDestroy) {
            d->pendingDestroy = true;
            destroyNow_.push_back(object.id());
        }
        return;
    }
    // Stored as a point in game time: a delay of 2 asked for at 10 falls due at 12, and stands
    // still while the game does.
    destroyLater_.push_back({object.id(), engine_.time().time + static_cast<double>(delay)});
}

std::size_t Scene::processDestroys(double now) {
    // Timed removals that are due join this frame's list, in the order they were asked for.
    std::erase_if(destroyLater_, [&](const TimedDestroy& timed) {
        // The small tolerance lets a removal due at 12 go through when the summed frame times
        // reach only 11.999995.
        if (timed.at > now + 1e-5) {
            return false;
        }
        // Without a delay this only appends to destroyNow_, so the list being filtered is not
        // changed under the predicate. An id that has stopped resolving is simply dropped.
        destroy(handle(timed.id));
        return true;
    });
    std::size_t removed = 0;
    // onDestroy may ask for more removals: run until none are left.
    while (!destroyNow_.empty()) {
        // The batch is swapped out so that requests made by onDestroy land in destroyNow_ and not
        // in the list being walked. They form the next round of the loop.
        removing_.swap(destroyNow_);
        destroyNow_.clear();
        for (const ObjectId id : removing_) {
            // An object that already went with its parent no longer resolves and is skipped. The
            // count covers listed objects, not the descendants removed along with them.
            if (ObjectData* d = data(id)) {
                Trace::global().event("destroy", {{"name", d->name}, {"id", id.packed()}});
                removeNow(id);
                ++removed;
            }
        }
        removing_.clear();
    }
    compact();
    return removed;
}

// Removes the object at once, without disable or destroy hooks and without waiting for the end of
// the frame.
void Scene::discard(SceneObject object) {
    if (object.scene() == this) {
        removeNow(object.id(), false);
        compact();
    }
}

void Scene::removeNow(ObjectId id, bool hooks) {
    ObjectData* d = data(id);
    if (d == nullptr) {
        return;
    }
    // Children first, then this object's components, then the slot.
    while (!d->children.empty()) {
        // The child takes itself out of this list through eraseId, which is what ends the loop.
        // Taking the last one makes that search short.
        removeNow(d->children.back(), hooks);
        d = data(id);
    }
    for (Component* c : d->components) {
        // Components that never had onCreate get no onDisable or onDestroy either.
        if (hooks && c->created_) {
            setReceiving(*c, false);
            c->onDestroy();
        }
        c->dead_ = true;
    }
    d = data(id);
    hadRemovals_ = true;
    if (d->activeInHierarchy) {
        unindex(id, *d);
    }
    if (ObjectData* p = data(d->parent)) {
        eraseId(p->children, id);
    } else {
        eraseId(roots_, id);
    }
    // The slot moves to a new generation; the data stays in the graveyard until the lists that
    // still point at its components are compacted.
    Slot& slot = slots_[id.index];
    graveyard_.push_back(std::move(slot.object));
    // Generation 0 means an empty id, so the counter wraps from 4294967295 to 1.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    freeSlots_.push_back(id.index);
    --liveObjects_;
}

// Order matters: the filters read dead_ from the components, so the graveyard that owns them is
// emptied last.
void Scene::compact() {
    if (!hadRemovals_) {
        return;
    }
    const auto dead = [](const Component* c) { return c->dead_; };
    std::erase_if(ordered_, dead);
    std::erase_if(pendingStart_, dead);
    for (auto& bucket : byClass_) {
        std::erase_if(bucket, dead);
    }
    graveyard_.clear();
    hadRemovals_ = false;
}

void Scene::clear() {
    // Indices and the root list first: taking each object out of lists shared by the whole scene
    // (the roots, the "Untagged" tag) made clearing quadratic. Destroy hooks find nothing meanwhile.
    byName_.clear();
    byTag_.clear();
    // Walked as a separate list, since removeNow also erases from roots_.
    const std::vector<ObjectId> roots = std::move(roots_);
    roots_.clear();
    for (const ObjectId id : roots) {
        removeNow(id);
    }
    compact();
    // Requests still queued, including those made by destroy hooks during the clearing, are
    // dropped with the scene.
    destroyNow_.clear();
    destroyLater_.clear();
}

// Finds active objects only. With several of the same name, the one indexed first wins; renaming,
// retagging or reactivating an object moves it to the back. A bucket can stay behind empty, hence
// the second check.
SceneObject Scene::findByName(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() || it->second.empty() ? SceneObject() : handle(it->second.front());
}

SceneObject Scene::findWithTag(std::string_view tag) const {
    const auto it = byTag_.find(tag);
    return it == byTag_.end() || it->second.empty() ? SceneObject() : handle(it->second.front());
}

// The result is the live list, not a copy: it changes when objects are tagged, switched on or off,
// or removed, so a caller doing that while walking it needs its own copy.
const std::vector<ObjectId>& Scene::findAllWithTag(std::string_view tag) const {
    const auto it = byTag_.find(tag);
    return it == byTag_.end() ? kNoObjects : it->second;
}

Component* Scene::findComponentOfClass(int typeIndex) const {
    if (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= byClass_.size()) {
        return nullptr;
    }
    for (Component* c : byClass_[static_cast<std::size_t>(typeIndex)]) {
        const ObjectData* d = data(c->object_);
        // Skips dead components, which stay in the bucket until compact. A disabled component on
        // an active object is still returned.
        if (!c->dead_ && d != nullptr && d->activeInHierarchy) {
            return c;
        }
    }
    return nullptr;
}

// For "/Room/Door/Handle", "Room" is matched against the roots and "Door/Handle" is passed to
// find() on that root. The search goes through roots_ and not the name lists, so inactive roots
// are found as well. The first root with the name decides; later ones are not tried.
SceneObject Scene::findByPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') {
        return {};
    }
    path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const ObjectId id : roots_) {
        const ObjectData* d = data(id);
        if (d != nullptr && d->name == rootName) {
            return slash == std::string_view::npos ? handle(id) : handle(id).find(path.substr(slash + 1));
        }
    }
    return {};
}

// Components that are disabled or on inactive objects also sit in pendingStart_, but do not count
// as waiting.
bool Scene::anyWaitsForStart() const {
    return std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const Component* component) {
        return !component->started() && component->isActiveAndEnabled();
    });
}

bool Scene::waitsForStart(SceneObject object) const {
    if (pendingStart_.empty())
        return false;
    // Checks the object and then each ancestor up to the root; children and siblings are not
    // looked at.
    for (SceneObject at = object; at.valid(); at = at.parent()) {
        for (const Component* component : at.components()) {
            if (!component->started() && component->isActiveAndEnabled())
                return true;
        }
    }
    return false;
}

} // namespace sq
