#pragma once
// What a press picks in the world: the object of the first collider (triggers included) on the
// main camera's ray through the pointer. None without a PhysicsSystem or a main camera, and on a
// miss. One ray query; no allocation.
#include "platform/scene/SceneObject.h"

namespace sq {

class Engine;

SceneObject objectUnderPointer(Engine& engine);

} // namespace sq
