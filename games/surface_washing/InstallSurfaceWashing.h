#pragma once
// Plugs the two surface-washing levels (scenes "Game2" and "Game6") into the engine: registers
// their content classes. Call once, after the shell; later calls do nothing.
namespace sq {

class Engine;

void installSurfaceWashing(Engine& engine);

} // namespace sq
