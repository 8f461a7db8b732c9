#pragma once
// A particle emitter on a scene object (content class "ParticleSystem"). It owns one
// ParticleSimulation and feeds it its object's world pose every frame.
//
// Fields:
//   preset    name of content/particles/<Name>.json holding particle settings   default none
//   settings  a block of particle settings laid over the preset (a JSON merge: a key given here
//             replaces the preset's, lists whole; null removes it back to its default); the keys
//             are those of ParticleSettings.h                                     default {}
// Operations: "Play", "Stop" (this system and the ParticleSystems below it).
//
// Life on the scene: the simulation is built from preset + settings when the component first
// comes alive (or by rebuild()); a preset or block that does not read is logged once, naming the
// file or the object and field, and leaves the system inert (it never plays). While enabled on an
// active object it is advanced in the Particles stage of every frame with the frame's game time;
// each time it comes alive with playOnAwake set it plays. Deactivated, its particles stand still,
// are not drawn, and collide with nothing until it is active again.
//
// Collisions: after every system has advanced, each object whose collider was hit gets
// onParticleCollision(this system's object) on each of its active components, once per frame per
// system; collisionEvents(hitObject, out) then lists that frame's hits in world space.
//
// Every real start and stop is traced as `particles` {object: id, action: "play" | "stop"}.
#include "platform/particles/ParticleSimulation.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/EnrolledList.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <vector>

namespace sq {

using ParticlesRef = AssetRef<AssetKind::Particles>;

class ParticleCollisionScene;
class ParticleSystems;

class ParticleSystem final : public Component {
public:
    static void describe(ClassBuilder<ParticleSystem>& builder);

    ParticlesRef preset;
    nlohmann::json settings = nlohmann::json::object();

    // Builds the simulation again from preset + settings, dropping live particles and stopping
    // it. The status names the file or the object and field at fault (it is logged as well).
    Status rebuild();
    // Whether a simulation was built (false before the component comes alive, or after a failed
    // build: every call below then does nothing and reads as empty).
    bool ready() const { return simulation_.has_value(); }
    // The settings it was built from.
    const ParticleSettings* builtSettings() const;

    // Play: no effect on a system already playing. Stop: no new particles, live ones finish.
    // withChildren reaches the ParticleSystems of active objects below this one too.
    void play(bool withChildren = true);
    void stop(bool withChildren = true);
    bool isPlaying() const;
    // Playing or with live particles, here or (withChildren) in a system below.
    bool isAlive(bool withChildren = true) const;

    void setEmissionEnabled(bool enabled);
    bool emissionEnabled() const;
    void setRateOverTime(float rate);
    float rateOverTime() const;
    void setSimulationSpeed(float speed);
    float simulationSpeed() const;
    // Set-up, not per frame: raising the maximum allocates (ParticleSimulation::setMaxParticles).
    void setMaxParticles(int maxParticles);
    int maxParticles() const;
    int particleCount() const;

    // Live particles, in the system's simulation space (see Particle.h); game code may write
    // positions and remaining lifetimes. Valid until the next frame's Particles stage.
    std::span<Particle> particles();
    std::span<const Particle> particles() const;
    Vec3 worldPosition(const Particle& particle) const;

    // This frame's collisions of this system with colliders of `hitObject`: `out` is cleared and
    // filled, the count returned. Valid from the Particles stage to the next frame's.
    int collisionEvents(SceneObject hitObject, std::vector<ParticleCollisionEvent>& out) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class ParticleSystems;
    friend class EnrolledList<ParticleSystem>;
    static constexpr std::size_t kNotEnrolled = static_cast<std::size_t>(-1);

    // One hit of the last advance: the hit object's packed id and the event's index.
    struct Hit {
        std::uint64_t object;
        std::uint32_t event;
        bool operator<(const Hit& other) const {
            return object != other.object ? object < other.object : event < other.event;
        }
    };

    // The operations content binds to.
    void playWithChildren() { play(true); }
    void stopWithChildren() { stop(true); }

    ParticleSystems* facility();
    Status build();
    void playSelf();
    void stopSelf();
    // Called by ParticleSystems in the Particles stage.
    void advance(float dt, const ParticleCollisionScene* collisions);
    void forgetHits() { hits_.clear(); }

    std::optional<ParticleSimulation> simulation_;
    bool buildTried_ = false;
    bool reportedNoFacility_ = false;
    std::vector<Hit> hits_; // sorted by object, reserved for every event a frame can have
    std::size_t enrolledAt_ = kNotEnrolled;
};

} // namespace sq
