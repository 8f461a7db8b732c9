#pragma once
// What a particle effect looks like and how it moves, as a plain struct read from content.
// A ParticleSimulation copies one of these when it is built; nothing here changes while it runs
// (the runtime knobs live on the simulation).
//
// Content keys, all optional, with their defaults (a range is a number or [min, max]; a colour is
// [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA"):
//
//   duration          5        seconds in one emission cycle (at least kMinParticleDuration, 0.01)
//   looping           true     start the cycle again when it ends; otherwise the system stops
//                              playing at the end of the first cycle and its particles finish
//   playOnAwake       true     read by the owner: it calls play() when its object comes alive
//   startDelay        0        seconds from play() until the first cycle starts (not repeated
//                              on later loops)
//   startLifetime     5        seconds a particle lives, a range above 0
//   startSpeed        5        units per second along the shape's emit direction, a range
//   startSize         1        sprite diameter in world units, a range of 0 or more
//   startColor        white    a colour, or [colour, colour]: each particle gets a random blend
//                              between the two
//   gravityModifier   0        times 9.81 units/s^2 towards world -y
//   simulationSpace   "local"  "local": particles live in the emitter's frame and follow it;
//                              "world": once born they no longer care where the emitter goes
//   maxParticles      1000     live particles at most, 0 to 100000; emission past it is dropped
//   emission          {}       rateOverTime 10 (particles per second, 0 or more; fractions carry
//                              over between updates) and bursts [] of {time, count}: count
//                              particles (0 to 100000) at time seconds into each cycle
//                              (0 <= time < duration)
//   shape             {}       kind "cone" | "sphere" | "box" | "edge" | "point" (default cone):
//                                cone    angle 25 (degrees, 0..90), radius 1: from a disc in the
//                                        local xy plane, along local +z, leaning out by up to
//                                        angle at the rim
//                                sphere  radius 1: anywhere inside the ball, straight outwards
//                                box     size [1, 1, 1]: anywhere inside the box, along local +z
//                                edge    length 1: on a line along local x, along local +y
//                                point   from the emitter's origin in every direction
//   colorOverLifetime []       gradient keys [{t, color}] with t 0..1 (birth to death) in
//                              increasing order; multiplies startColor; none keeps white
//   sizeOverLifetime  []       curve keys [{t, value}] with t 0..1 in increasing order and
//                              value 0 or more; multiplies startSize; none keeps 1
//   collision         {}       enabled false; mode "bounce" | "kill" (default bounce);
//                              bounce 1 (how much of the speed into the surface comes back,
//                              0 or more); dampen 0 (fraction of speed lost per hit, 0..1);
//                              lifetimeLoss 0 (fraction of startLifetime lost per hit, 0..1);
//                              radiusScale 1 (collision radius = size / 2 x this, 0 or more);
//                              includeTriggers false (whether trigger colliders stop particles)
//   renderShape       "dot"    "dot": a soft round sprite; "paper": a flat rectangle (confetti)
//                              that spins in the view and flips over, drawn startSize wide and
//                              startSize x paperAspect high
//   paperAspect       0.6      paper only: height / width, above 0
//   startRotation     [0, 360] paper only: degrees it is turned by at birth, a range
//   rotationSpeed     [-360, 360]  paper only: degrees a second it spins, a range
//   flipSpeed         [1, 3]   paper only: turns a second it flips over (its width shrinks to
//                              nothing and back twice a turn), a range of 0 or more
//
// Unknown keys are errors, so that a misspelt key is reported instead of silently ignored.
#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace sq {

// Live particles one simulation may hold at most; maxParticles is checked against it.
inline constexpr int kParticleCapacityLimit = 100000;
// The shortest emission cycle, in seconds.
inline constexpr float kMinParticleDuration = 0.01f;

// A value drawn anew for each particle, uniformly from min to max (equal for a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

// A colour drawn anew for each particle as a random blend from first to second (equal for one).
struct ColorRange {
    Color first;
    Color second;
};

enum class SimulationSpace { Local, World };
enum class EmitterShapeKind { Cone, Sphere, Box, Edge, Point };
enum class ParticleCollisionMode { Kill, Bounce };
enum class ParticleRenderShape { Dot, Paper };

struct ParticleBurst {
    float time = 0.0f; // seconds into the cycle
    int count = 0;
};

struct EmissionSettings {
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
};

struct EmitterShape {
    EmitterShapeKind kind = EmitterShapeKind::Cone;
    float angle = 25.0f; // cone, degrees
    float radius = 1.0f; // cone, sphere
    Vec3 size{1.0f};     // box
    float length = 1.0f; // edge
};

struct ColorKey {
    float t = 0.0f;
    Color color;
};

struct SizeKey {
    float t = 0.0f;
    float value = 1.0f;
};

struct ParticleCollisionSettings {
    bool enabled = false;
    ParticleCollisionMode mode = ParticleCollisionMode::Bounce;
    float bounce = 1.0f;
    float dampen = 0.0f;
    float lifetimeLoss = 0.0f;
    float radiusScale = 1.0f;
    bool includeTriggers = false;
};

struct ParticleSettings {
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    FloatRange startLifetime{5.0f, 5.0f};
    FloatRange startSpeed{5.0f, 5.0f};
    FloatRange startSize{1.0f, 1.0f};
    ColorRange startColor;
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    EmissionSettings emission;
    EmitterShape shape;
    std::vector<ColorKey> colorOverLifetime;
    std::vector<SizeKey> sizeOverLifetime;
    ParticleCollisionSettings collision;
    ParticleRenderShape renderShape = ParticleRenderShape::Dot;
    float paperAspect = 0.6f;
    FloatRange startRotation{0.0f, 360.0f};
    FloatRange rotationSpeed{-360.0f, 360.0f};
    FloatRange flipSpeed{1.0f, 3.0f};
};

// Reads the keys above from a JSON object into `settings`; absent keys keep their defaults.
// On failure the message names the first bad key by its path (e.g. "emission.bursts[1].count:
// ...") and says what it should hold, and `settings` is left as it was.
Status parseParticleSettings(const nlohmann::json& json, ParticleSettings& settings);

} // namespace sq
