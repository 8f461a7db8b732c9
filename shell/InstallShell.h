#pragma once
// Plugs the shell into an engine: registers every shell component class under its content name
// and their class-wide fields with StaticFields (once per process), reads content/settings.json
// (a missing or broken file is one log line; the defaults of ShellSettings then hold) and adds
// the Shell facility. Install after the services are set on the engine as facilities. The shell
// needs the Tweens facility: an engine without one gets it installed here.
namespace sq {

class Engine;

void installShell(Engine& engine);

} // namespace sq
