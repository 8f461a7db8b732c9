#pragma once
// The sound components ("Sounds", "SpinSound") join the registry; the app sets the Audio facility.
namespace sq {

void registerAudioComponents();

} // namespace sq
