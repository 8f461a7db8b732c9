#pragma once
// Plugs animation into an engine: registers the "Animation" and "Animator" component classes
// (once per process), adds the Animations system to the Animation stage and sets it as the
// engine's Animations facility, and lets the content's check run the clip and animation set
// readers over every clips/ and animsets/ document.
namespace sq {

class Engine;

void installAnimation(Engine& engine);

} // namespace sq
