#pragma once
// Plugs the sorting level (mini-game 3, scene "Game3") into an engine: registers its component
// classes under their content names (once per process). Install after the shell.
namespace sq {

class Engine;

void installSorting(Engine& engine);

} // namespace sq
