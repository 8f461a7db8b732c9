#pragma once
// The driver's `particles` request, added by installParticles in driven runs:
//   {"op": "particles", "object": O}                  the ParticleSystems on O
//   {"op": "particles", "object": O, "children": true} and on the active objects below it
// answers {"systems": [{"object": id, "path": "/A/B", "playing": bool, "alive": bool,
//   "count": live particles, "emission": bool, "rateOverTime": n, "simulationSpeed": n,
//   "maxParticles": n}, ...]} in hierarchy order; an object without any is an error naming it.
namespace sq {

class Driver;

void addParticleDriverOps(Driver& driver);

} // namespace sq
