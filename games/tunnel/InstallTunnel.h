#pragma once
// Plugs the tunnel run (mini-game 7, scene "Game7") into an engine: registers its content classes
// (once per process). It has no class-wide fields.
namespace sq {

class Engine;

void installTunnel(Engine& engine);

} // namespace sq
