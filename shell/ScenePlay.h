#pragma once
// The small moves every level makes on its scene's objects, each doing nothing when the object or
// its component is missing (a broken scene loses that one effect, never the level):
//   play(player, clip)            the Animation behind a handle plays CLIP
//   playOn(scene, name, clip)     the Animation of the object named NAME plays CLIP; false when
//                                 there is no such object or it has no Animation
//   playParticles / stopParticles the ParticleSystem behind a handle plays / stops (with its
//                                 children's systems)
//   playParticlesOn / stopParticlesOn  the same on the object named NAME
// Finds by name are the scene's O(1) index; none of these allocates.
#include "platform/scene/ComponentRef.h"

#include <string_view>

namespace sq {

class Animation;
class ParticleSystem;
class Scene;

void play(const ComponentRef<Animation>& player, std::string_view clip);
bool playOn(Scene& scene, std::string_view objectName, std::string_view clip);
void playParticles(const ComponentRef<ParticleSystem>& system);
void stopParticles(const ComponentRef<ParticleSystem>& system);
bool playParticlesOn(Scene& scene, std::string_view objectName);
bool stopParticlesOn(Scene& scene, std::string_view objectName);

} // namespace sq
