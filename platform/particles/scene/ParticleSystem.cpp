/*
 * Wraps one optional simulation in a scene component: build() fills it from the merged settings,
 * onEnable() enrolls the component with ParticleSystems, and that facility then calls advance() in
 * its stage. Without a simulation the calls turn into no-ops or read as zero, false or empty.
 * advance() turns the simulation's collision events into hits_, an index sorted by hit object, and
 * queues one delivery per object; collisionEvents() later searches the same index, so the two must
 * agree on its order.
 */
#include "platform/particles/scene/ParticleSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/particles/scene/ParticleCollisionScene.h"
#include "platform/particles/scene/ParticleSystems.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldTraits.h"

#include <algorithm>
#include <utility>

namespace sq {

namespace {

// Calls `visit` for every ParticleSystem on the active objects below `parent`, depth first.
template <class Visit> void forEachSystemBelow(SceneObject parent, Visit&& visit) {
    // The count is read once, so a visitor must not add or remove children. An inactive child is
    // skipped together with everything below it.
    for (int i = 0, n = parent.childCount(); i < n; ++i) {
        const SceneObject child = parent.child(i);
        if (!child.activeInHierarchy()) {
            continue;
        }
        for (Component* component : child.components()) {
            // The index matches ParticleSystem exactly, which is what makes the cast below valid.
            if (component->componentClass().typeIndex == componentTypeIndex<ParticleSystem>) {
                visit(static_cast<ParticleSystem&>(*component));
            }
        }
        // The same visitor is passed down by reference, so state it captures, such as the flag in
        // isAlive(), carries through the whole walk.
        forEachSystemBelow(child, visit);
    }
}

// The settings block as content gives it must be a block (or null for none), refused when the field
// is read; the values in it are checked with the preset's when the system builds, where a fault is
// logged and leaves the system inert as a broken preset does.
Status checkSettingsBlock(const nlohmann::json& block) {
    if (block.is_null() || block.is_object()) {
        return Status::success();
    }
    return Status::failure("expected a block of particle settings {\"startLifetime\": ..., ...}, got " +
                           block.dump());
}

} // namespace

void ParticleSystem::describe(ClassBuilder<ParticleSystem>& builder) {
    builder.field("preset", &ParticleSystem::preset)
        .field("settings", &ParticleSystem::settings, checkSettingsBlock)
        .operation("Play", &ParticleSystem::playWithChildren)
        .operation("Stop", &ParticleSystem::stopWithChildren);
}

// Logs a missing facility once per component, however often it is enabled. onDisable() asks the
// engine directly and so never logs.
ParticleSystems* ParticleSystem::facility() {
    ParticleSystems* found = engine().facility<ParticleSystems>();
    if (found == nullptr && !reportedNoFacility_) {
        reportedNoFacility_ = true;
        logLine("ParticleSystem on '" + object().path() +
                "' does nothing: the particles module is not installed; call installParticles(engine)");
    }
    return found;
}

Status ParticleSystem::build() {
    // The preset on its own first, so that a fault in it is blamed on its file
    nlohmann::json merged = nlohmann::json::object();
    if (!preset.empty()) {
        ContentLibrary& content = engine().content();
        Status status;
        const nlohmann::json* document = content.document(AssetKind::Particles, preset.name, status);
        if (document == nullptr) {
            return Status::failure(object().path() + "#ParticleSystem.preset: " + status.error);
        }
        ParticleSettings check;
        if (Status read = parseParticleSettings(*document, check); !read.ok()) {
            return Status::failure(content.assetPath(AssetKind::Particles, preset.name) + ": " + read.error);
        }
        // A copy, since the merge below edits in place and the library's document must keep the
        // preset's own values.
        merged = *document;
    }

    // Then the object's own block laid over it
    const std::string field = object().path() + "#ParticleSystem.settings: ";
    // The field check covers only content; settings is a public member that code can set to
    // anything before rebuild().
    if (!settings.is_null() && !settings.is_object()) {
        return Status::failure(field +
                               "expected a block of particle settings {\"startLifetime\": ..., ...}, got " +
                               settings.dump());
    }
    if (settings.is_object()) {
        // With a preset of {"startLifetime": 2}, a block of {"startLifetime": 5} gives 5, one of
        // {"startLifetime": null} removes the key, and an empty block leaves 2.
        merged.merge_patch(settings);
    }
    ParticleSettings read;
    if (Status status = parseParticleSettings(merged, read); !status.ok()) {
        return Status::failure(field + status.error);
    }
    simulation_.emplace(std::move(read));
    hits_.clear();
    // Room for two hits per particle: a maximum of 100 reserves 200. The cast comes before the
    // doubling, so the product is not computed in int.
    hits_.reserve(2 * static_cast<std::size_t>(simulation_->maxParticles()));
    return Status::success();
}

// The flag is set before building so that a failed build is not tried, and logged, again on each
// enable. The old simulation goes first, so a failure leaves none behind instead of one with
// outdated settings.
Status ParticleSystem::rebuild() {
    buildTried_ = true;
    simulation_.reset();
    hits_.clear();
    const Status status = build();
    if (!status.ok()) {
        logLine(status.error);
    }
    return status;
}

// Points into the simulation, so the pointer is good only until the next rebuild().
const ParticleSettings* ParticleSystem::builtSettings() const {
    return simulation_ ? &simulation_->settings() : nullptr;
}

void ParticleSystem::onEnable() {
    if (!buildTried_) {
        rebuild();
    }
    // Enrolled even when the build failed: advance() skips it meanwhile, and a later successful
    // rebuild() is picked up without enabling the component again.
    if (ParticleSystems* systems = facility()) {
        systems->enroll(*this);
    }
    if (simulation_ && simulation_->settings().playOnAwake) {
        playSelf();
    }
}

// The simulation is kept, so particles and the playing state survive until the next enable. The
// hits are dropped, so collisionEvents() reports nothing from then on.
void ParticleSystem::onDisable() {
    if (ParticleSystems* systems = engine().facility<ParticleSystems>()) {
        systems->withdraw(*this);
    }
    hits_.clear();
}

void ParticleSystem::playSelf() {
    // Returning early on a system already playing keeps the trace to real starts; stopSelf() does
    // the same for stops.
    if (!simulation_ || simulation_->isPlaying()) {
        return;
    }
    simulation_->play();
    Trace::global().event("particles", {{"object", objectIdJson(object())}, {"action", "play"}});
}

void ParticleSystem::stopSelf() {
    if (!simulation_ || !simulation_->isPlaying()) {
        return;
    }
    simulation_->stop();
    Trace::global().event("particles", {{"object", objectIdJson(object())}, {"action", "stop"}});
}

void ParticleSystem::play(bool withChildren) {
    playSelf();
    if (withChildren) {
        // Calls playSelf(), not play(), on each system: the walk already reaches every depth, and
        // play() would walk each subtree again.
        forEachSystemBelow(object(), [](ParticleSystem& child) { child.playSelf(); });
    }
}

void ParticleSystem::stop(bool withChildren) {
    stopSelf();
    if (withChildren) {
        forEachSystemBelow(object(), [](ParticleSystem& child) { child.stopSelf(); });
    }
}

bool ParticleSystem::isPlaying() const {
    return simulation_ && simulation_->isPlaying();
}

bool ParticleSystem::isAlive(bool withChildren) const {
    bool alive = simulation_ && simulation_->isAlive();
    if (withChildren && !alive) {
        // Asks each system for itself alone, as the walk covers the levels below. Once one is
        // alive the rest are no longer asked.
        forEachSystemBelow(object(),
                           [&alive](ParticleSystem& child) { alive = alive || child.isAlive(false); });
    }
    return alive;
}

// This and the setters below change the running simulation, not the settings field, so a rebuild()
// discards their values, and a call made before the first build is lost.
void ParticleSystem::setEmissionEnabled(bool enabled) {
    if (simulation_) {
        simulation_->setEmissionEnabled(enabled);
    }
}

bool ParticleSystem::emissionEnabled() const {
    return simulation_ && simulation_->emissionEnabled();
}

void ParticleSystem::setRateOverTime(float rate) {
    if (simulation_) {
        simulation_->setRateOverTime(rate);
    }
}

float ParticleSystem::rateOverTime() const {
    return simulation_ ? simulation_->rateOverTime() : 0.0f;
}

void ParticleSystem::setSimulationSpeed(float speed) {
    if (simulation_) {
        simulation_->setSimulationSpeed(speed);
    }
}

float ParticleSystem::simulationSpeed() const {
    return simulation_ ? simulation_->simulationSpeed() : 0.0f;
}

void ParticleSystem::setMaxParticles(int maxParticles) {
    if (!simulation_) {
        return;
    }
    simulation_->setMaxParticles(maxParticles);
    // Reserving never shrinks the buffer, so lowering the maximum keeps the memory already held.
    hits_.reserve(2 * static_cast<std::size_t>(simulation_->maxParticles()));
}

int ParticleSystem::maxParticles() const {
    return simulation_ ? simulation_->maxParticles() : 0;
}

int ParticleSystem::particleCount() const {
    return simulation_ ? simulation_->particleCount() : 0;
}

std::span<Particle> ParticleSystem::particles() {
    return simulation_ ? simulation_->particles() : std::span<Particle>();
}

std::span<const Particle> ParticleSystem::particles() const {
    return simulation_ ? std::as_const(*simulation_).particles() : std::span<const Particle>();
}

Vec3 ParticleSystem::worldPosition(const Particle& particle) const {
    return simulation_ ? simulation_->worldPosition(particle) : particle.position;
}

int ParticleSystem::collisionEvents(SceneObject hitObject, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    if (!simulation_ || !hitObject.valid()) {
        return 0;
    }
    // hits_ is sorted by object: this object's hits are one run of it
    const std::uint64_t key = hitObject.id().packed();
    // Event index 0 makes this the smallest possible hit for the key, so the search lands on the
    // start of its run. With hits (5,0), (5,3), (9,1), key 5 yields events 0 and 3, while key 7
    // lands on (9,1) and the loop ends at once with a count of 0.
    const auto first = std::lower_bound(hits_.begin(), hits_.end(), Hit{key, 0});
    for (auto it = first; it != hits_.end() && it->object == key; ++it) {
        out.push_back(simulation_->collisionEvents()[it->event]);
    }
    return static_cast<int>(out.size());
}

// The update comes first because it produces the events that hits_ indexes. hits_ is cleared
// before the early return, so a frame without collisions does not keep indices from the frame
// before.
void ParticleSystem::advance(float dt, const ParticleCollisionScene* collisions) {
    if (!simulation_) {
        return;
    }
    const SceneObject self = object();
    const EmitterPose pose{self.position(), self.rotation(), self.lossyScale()};
    simulation_->update(dt, pose, collisions != nullptr ? collisions->collisionWorld() : nullptr);

    // Who was hit: events sorted by hit object, one delivery per object
    hits_.clear();
    const std::vector<ParticleCollisionEvent>& events = simulation_->collisionEvents();
    if (events.empty() || collisions == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The object may be gone by now; its hit is still recorded, and the valid() test below
        // decides whether anyone is told.
        const SceneObject hit = collisions->colliderObject(events[i].colliderUserValue);
        hits_.push_back({hit.id().packed(), static_cast<std::uint32_t>(i)});
    }
    // Events that hit objects 9, 5, 9 become (9,0), (5,1), (9,2) and sort to (5,1), (9,0), (9,2).
    // Object 9 is then queued once, at its first entry, and its events stay in their original
    // order.
    std::sort(hits_.begin(), hits_.end());
    ParticleSystems* systems = engine().facility<ParticleSystems>();
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        const bool firstOfObject = i == 0 || hits_[i].object != hits_[i - 1].object;
        const SceneObject hit = scene().handle(ObjectId::fromPacked(hits_[i].object));
        if (firstOfObject && hit.valid()) {
            // Only queued here: handlers run after every system has advanced, so none can disturb
            // a simulation in the middle of its update.
            systems->queueCollision(hit, self);
        }
    }
}

} // namespace sq
