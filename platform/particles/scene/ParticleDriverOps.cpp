/*
 * Resolves the object a request names, gathers one JSON entry per ParticleSystem found there, and
 * answers with the list. The walk starts at that object and goes down to active descendants only
 * when asked to. Finding no system is a failure, so an answer that succeeds holds at least one
 * entry.
 */
#include "platform/particles/scene/ParticleDriverOps.h"

#include "platform/driver/Driver.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/scene/FieldTraits.h"

namespace sq {

namespace {

nlohmann::json describeSystem(const ParticleSystem& system) {
    // isAlive(false) keeps an entry to its own particles: a stopped system whose last particles
    // still fly reads playing false, alive true, whatever its children do.
    return {{"object", objectIdJson(system.object())}, {"path", system.object().path()},
            {"playing", system.isPlaying()},           {"alive", system.isAlive(false)},
            {"count", system.particleCount()},         {"emission", system.emissionEnabled()},
            {"rateOverTime", system.rateOverTime()},   {"simulationSpeed", system.simulationSpeed()},
            {"maxParticles", system.maxParticles()}};
}

// The systems on `object`, then (withChildren) on its active descendants, depth first.
void collectSystems(SceneObject object, bool withChildren, nlohmann::json& out) {
    for (const Component* component : object.components()) {
        if (component->componentClass().typeIndex == componentTypeIndex<ParticleSystem>) {
            out.push_back(describeSystem(static_cast<const ParticleSystem&>(*component)));
        }
    }
    if (!withChildren) {
        return;
    }
    // Only descendants are tested for being active; the named object itself is described even when
    // inactive. An inactive child hides its whole subtree.
    for (int i = 0, n = object.childCount(); i < n; ++i) {
        if (object.child(i).activeInHierarchy()) {
            collectSystems(object.child(i), true, out);
        }
    }
}

} // namespace

void addParticleDriverOps(Driver& driver) {
    driver.addOp("particles", [&driver](const nlohmann::json& request, nlohmann::json& answer) {
        SceneObject object;
        if (Status status = driver.objectArgument(request, "object", object); !status.ok()) {
            return status;
        }
        // A missing key counts as false. Another type is refused here because get<bool>() below
        // would throw on it.
        const auto children = request.find("children");
        if (children != request.end() && !children->is_boolean()) {
            return Status::failure("children: expected true or false, got " + children->dump());
        }
        const bool withChildren = children != request.end() && children->get<bool>();
        nlohmann::json systems = nlohmann::json::array();
        collectSystems(object, withChildren, systems);
        // With children the search has already gone below, so this message must not suggest it as
        // the next one does.
        if (systems.empty() && withChildren) {
            return Status::failure("object '" + object.path() +
                                   "' has no ParticleSystem, nor has any active object below it; name an "
                                   "object that carries one");
        }
        if (systems.empty()) {
            return Status::failure("object '" + object.path() +
                                   "' has no ParticleSystem; name the object that carries one, or add "
                                   "\"children\": true to look below it");
        }
        answer["systems"] = std::move(systems);
        return Status::success();
    });
}

} // namespace sq
