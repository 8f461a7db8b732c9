#pragma once
// Every module of the game plugs into the engine here: its component classes (so that content
// can name them), its systems, its facilities and its content checks. The app calls this once,
// after the services are set on the engine as facilities and, in driven runs, the Driver too
// (engine.facility<Driver>(): a module adds its own requests with addOp).
namespace sq {

class Engine;

void installModules(Engine& engine);

} // namespace sq
