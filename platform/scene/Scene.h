#pragma once
// The objects of the running scene: storage with generation-checked slots, the hierarchy, the
// indices by name, tag and component class that make every lookup O(1), and the lists the frame
// loop walks. Removal is always deferred to the end of the frame (Engine::endFrame).
//
// Indices hold active objects only (active in the hierarchy), so a find never skips past inactive
// ones; activation changes move a subtree in or out of them.
#include "platform/scene/Component.h"
#include "platform/scene/ObjectData.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/StringMap.h"

#include <vector>

namespace sq {

struct ComponentClass;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // Creation. Objects come into being active, with identity transforms, at the root unless a
    // parent is given. A component added to an active object of a finished build gets onCreate at
    // once; builders (content, templates) add everything first and call runCreateHooks().
    SceneObject createObject(std::string_view name, SceneObject parent = {});
    Component* addComponent(SceneObject object, const ComponentClass& cls);
    template <class T> T* addComponent(SceneObject object, const ComponentClass& cls) {
        return static_cast<T*>(addComponent(object, cls));
    }
    // Calls onCreate, in creation order, for every component under `root` on an active object
    // that has not had it yet.
    void runCreateHooks(SceneObject root);
    void beginBuild() { ++buildDepth_; }
    void endBuild() { --buildDepth_; }

    // Removal at the end of this frame (delay 0) or of the frame in which `delay` s have passed.
    void destroy(SceneObject object, float delay = 0.0f);
    // Carries out due removals (the engine calls it at the end of the frame). Returns the count.
    std::size_t processDestroys(double now);
    // Removes every object at once (scene change, shutdown).
    void clear();
    // Removes an object at once without its destroy hooks: a build that failed half-way takes
    // back what it made.
    void discard(SceneObject object);

    ObjectData* data(ObjectId id) const;
    SceneObject handle(ObjectId id) const { return SceneObject(const_cast<Scene*>(this), id); }

    // Lookups over active objects.
    SceneObject findByName(std::string_view name) const;
    SceneObject findWithTag(std::string_view tag) const;
    const std::vector<ObjectId>& findAllWithTag(std::string_view tag) const;
    Component* findComponentOfClass(int typeIndex) const;
    template <class T> T* findComponent() const;
    // "/Root/Child" paths, including inactive objects.
    SceneObject findByPath(std::string_view path) const;
    const std::vector<ObjectId>& roots() const { return roots_; }
    std::size_t objectCount() const { return liveObjects_; }

    // Called by SceneObject when these change.
    void setName(ObjectId id, std::string_view name);
    void setTag(ObjectId id, std::string_view tag);
    void setActive(ObjectId id, bool active);
    void setParent(ObjectId id, ObjectId parent, bool keepWorld);
    void markWorldDirty(ObjectId id);
    void updateWorld(const ObjectData& d) const;
    void componentEnabledChanged(Component& c);

    // The frame loop's lists, in creation order. Removed components leave them at the end of the
    // frame; a component still listed may be dead (Component::dead()) only inside the removal.
    std::vector<Component*>& ordered() { return ordered_; }
    // Components waiting for their start call.
    std::vector<Component*>& pendingStart() { return pendingStart_; }
    // Whether an active, enabled component on the object or above it still waits for its start
    // (made by another's start this frame, say): drawing skips such objects, so that no frame
    // shows one before its start has placed it. Free while nothing waits.
    bool waitsForStart(SceneObject object) const;
    // Whether any active, enabled component of the scene still waits for its start.
    bool anyWaitsForStart() const;

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<ObjectData> object;
    };
    struct TimedDestroy {
        ObjectId id;
        double at;
    };
    void index(ObjectId id, ObjectData& d);
    void unindex(ObjectId id, ObjectData& d);
    void refreshActive(ObjectId id, bool parentActive);
    void removeNow(ObjectId id, bool hooks = true);
    void compact();
    void setReceiving(Component& c, bool on);
    void enableIfActive(Component& c);
    static void eraseId(std::vector<ObjectId>& list, ObjectId id);

    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectId> roots_;
    std::size_t liveObjects_ = 0;
    StringMap<std::vector<ObjectId>> byName_;
    StringMap<std::vector<ObjectId>> byTag_;
    std::vector<std::vector<Component*>> byClass_;
    std::vector<Component*> ordered_;
    std::vector<Component*> pendingStart_;
    std::vector<ObjectId> destroyNow_;
    std::vector<TimedDestroy> destroyLater_;
    std::vector<ObjectId> removing_;
    std::vector<std::unique_ptr<ObjectData>> graveyard_;
    std::uint64_t nextCreationOrder_ = 1;
    int buildDepth_ = 0;
    bool hadRemovals_ = false;
};

template <class T> T* Scene::findComponent() const {
    const int typeIndex = componentTypeIndex<T>;
    return typeIndex < 0 ? nullptr : static_cast<T*>(findComponentOfClass(typeIndex));
}

} // namespace sq
