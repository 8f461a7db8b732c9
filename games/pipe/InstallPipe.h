#pragma once
// Plugs the pipe level (mini-game 4, scene "Game4") into an engine: registers its component
// classes under their content names (once per process). Install after the shell.
namespace sq {

class Engine;

void installPipe(Engine& engine);

} // namespace sq
