#pragma once
// Plugs the washing machine (mini-game 1, scene "Game1") into an engine: registers its component
// classes under their content names and their class-wide fields with StaticFields (once per
// process). Install after the shell.
namespace sq {

class Engine;

void installWashingMachine(Engine& engine);

} // namespace sq
