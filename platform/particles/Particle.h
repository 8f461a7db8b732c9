#pragma once
// One live particle as the simulation stores it. Position and velocity are in the simulation's
// space: the emitter's local frame for a local-space system, the world for a world-space one
// (ParticleSimulation::worldPosition maps either to the world for drawing).
#include "platform/core/Math.h"

namespace sq {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f}; // units per second
    // Seconds left to live. Game code may write it: 0 or less makes the particle die in the
    // next update, and only that particle.
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f; // seconds it was born with, above 0
    // What the renderer draws: the sprite's diameter in world units and its colour. Both are
    // worked out again every update from the start values and the over-lifetime curves (when
    // the particles are next read), so a write to them lasts until the next update;
    // write startSize / startColor to keep a change.
    float size = 0.0f;
    Color color;
    float startSize = 0.0f;
    Color startColor;
    // Paper pieces only (renderShape "paper"): the turn in the view and the flip, both advanced
    // by the simulation; a dot keeps them at 0.
    float rotationDegrees = 0.0f;
    float rotationSpeed = 0.0f; // degrees a second
    float flipTurns = 0.0f;     // turns flipped so far
    float flipSpeed = 0.0f;     // turns a second
};

} // namespace sq
