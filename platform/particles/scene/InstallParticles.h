#pragma once
// Plugs particles into an engine: registers the "ParticleSystem" component class (once per
// process), adds the ParticleSystems system to the Particles stage and sets it as the engine's
// ParticleSystems facility, and lets the content's check read every particles/ document. In
// driven runs it adds the driver's `particles` request.
//
// Call it after installRender (its sprites join the renderer found then) and after installPhysics
// (whose Particles stage pushes the colliders' poses and must run before the particles are cast).
namespace sq {

class Engine;

void installParticles(Engine& engine);

} // namespace sq
