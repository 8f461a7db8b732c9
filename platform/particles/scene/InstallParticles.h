#pragma once
// Plugs particles into an engine: registers the "ParticleSystem" component class (once per
// process), adds the ParticleSystems system to the Particles stage and sets it as the engine's
// ParticleSystems facility, and lets the content's check read every particles/ document.
namespace sq {

class Engine;

void installParticles(Engine& engine);

} // namespace sq
