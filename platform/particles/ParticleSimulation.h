#pragma once
// One particle emitter and its live particles, knowing nothing of scenes.
//
// The owner (the scene's particle component) builds it from settings, calls play() when its
// object comes alive if settings().playOnAwake says so, and once a frame calls
// update(frameTime, its object's world pose, the physics world). After update() it passes each
// collisionEvents() entry to the object of the collider it names; the renderer draws particles()
// as camera-facing sprites at worldPosition(particle) with each particle's size and colour.
//
// In one update, in this order: the collision events of the last update are cleared; every live
// particle ages, falls, moves and (with collision on) is cast against the world, dying when its
// remaining lifetime reaches 0 or it hits in kill mode; then, while playing, the emission of the
// time just passed is born, each new particle aged by the part of the update since its birth.
// Particle order is not kept: a dead particle's slot is filled with the last one.
//
// Storage is fixed when the simulation is built (and when setMaxParticles raises the maximum):
// update() never allocates.
#include "platform/particles/EmitterPose.h"
#include "platform/particles/LifetimeTable.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleCollisionEvent.h"
#include "platform/particles/ParticleCollisionWorld.h"
#include "platform/particles/ParticleSettings.h"

#include <span>
#include <vector>

namespace sq {

class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleSettings settings);
    // Moved, never copied: a copy would not carry the reserved event buffer.
    ParticleSimulation(ParticleSimulation&&) = default;
    ParticleSimulation& operator=(ParticleSimulation&&) = default;
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    // The settings it was built from, with the bursts put in time order.
    const ParticleSettings& settings() const { return settings_; }

    // Starts a fresh cycle (after startDelay). No effect while already playing: the running cycle
    // goes on and nothing is reset. Live particles left from before are kept.
    void play();
    // No new particles from now on; live ones live out their lifetime.
    void stop();
    // From play() until stop(), or until the end of the first cycle when not looping.
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || count_ > 0; }

    // Emission off keeps the cycle running but births no particles, neither by rate nor by burst.
    void setEmissionEnabled(bool enabled) { emissionEnabled_ = enabled; }
    bool emissionEnabled() const { return emissionEnabled_; }
    // Particles per second; negative (or not a number) counts as 0.
    void setRateOverTime(float rate);
    float rateOverTime() const { return rateOverTime_; }
    // Multiplies the time given to update() for everything: emission, ageing and motion. 6 runs
    // the effect six times faster; 0 freezes it. Negative counts as 0.
    void setSimulationSpeed(float speed);
    float simulationSpeed() const { return simulationSpeed_; }
    // Clamped to 0..kParticleCapacityLimit. Lowering it below the live count removes the
    // particles past the new maximum at once. Raising it past what was ever reserved allocates,
    // and invalidates any span from particles(): call it from set-up, not every frame.
    void setMaxParticles(int maxParticles);
    int maxParticles() const { return maxParticles_; }

    int particleCount() const { return count_; }
    // The live particles, valid until the next update() or setMaxParticles(). Game code may
    // write positions and remaining lifetimes here (see Particle). Sizes and colours are worked out
    // on the first call after an update, from the particles as that update left them: a run that
    // draws nothing never pays for them (sizes are kept every update when particles collide, as
    // a collision reads them).
    std::span<Particle> particles();
    std::span<const Particle> particles() const;
    // A particle's position in the world, through the pose of the last update for local space.
    Vec3 worldPosition(const Particle& particle) const;

    // Advances the simulation by dt seconds of game time (times the simulation speed). `pose` is
    // the emitter's world pose now; `world` may be null, and then nothing collides. Each particle
    // is cast along its own move this update, in the world; a local-space particle's move is
    // mapped through the current pose, so the emitter's own motion does not sweep its particles.
    void update(float dt, const EmitterPose& pose, const ParticleCollisionWorld* world);

    // Collisions of the last update, in no particular order; at most one per particle per update.
    const std::vector<ParticleCollisionEvent>& collisionEvents() const { return collisionEvents_; }

private:
    void advanceExisting(float step, const ParticleCollisionWorld* world);
    void emit(float step, const ParticleCollisionWorld* world);
    void emitByRate(float segment, float segmentStart, float step, int& budget,
                    const ParticleCollisionWorld* world);
    void emitBursts(float cycleStart, float cycleEnd, bool reachesEnd, float segmentStart, float step,
                    int& budget, const ParticleCollisionWorld* world);
    void spawn(float bornAt, float step, int& budget, const ParticleCollisionWorld* world);
    bool advance(Particle& particle, float seconds, const ParticleCollisionWorld* world);
    bool collide(Particle& particle, Vec3 from, const ParticleCollisionWorld& world);
    void refreshSize(Particle& particle) const;
    // Brings every live particle's size and colour up to the last update, once per update.
    void settleLooks() const;

    Vec3 toWorldPoint(Vec3 point) const;
    Vec3 toWorldVector(Vec3 vector) const;
    Vec3 fromWorldPoint(Vec3 point) const;
    Vec3 fromWorldVector(Vec3 vector) const;

    ParticleSettings settings_;
    LifetimeTable<Vec4> colorOverLifetime_{Vec4(1.0f)};
    LifetimeTable<float> sizeOverLifetime_{1.0f};

    // Fixed storage; the first count_ are alive. Mutable for the looks settled on reading.
    mutable std::vector<Particle> particles_;
    int count_ = 0;
    mutable bool looksStale_ = false; // an update ran since the looks were last worked out
    int maxParticles_ = 0;
    std::vector<ParticleCollisionEvent> collisionEvents_; // reserved for twice the maximum

    bool playing_ = false;
    bool emissionEnabled_ = true;
    float rateOverTime_ = 0.0f;
    float simulationSpeed_ = 1.0f;
    float delayLeft_ = 0.0f;
    float cycleTime_ = 0.0f;
    std::size_t nextBurst_ = 0; // the first burst of this cycle not yet due
    double rateCarry_ = 0.0;    // the fraction of a particle owed by the rate so far

    EmitterPose pose_;         // this update's
    EmitterPose previousPose_; // the last update's: world-space births in between are spread along the way
    bool hasPreviousPose_ = false;
    Vec3 gravity_{0.0f}; // in the simulation space, this update
};

} // namespace sq
