#pragma once
// The one movement of the tunnel run's moving parts: OBJECT slides by -forward x SPEED x one
// physics step, in its own axes. A segment or piece turned only about z keeps its forward along
// world +z, so every moving part goes straight towards the capsule at the same speed.
#include "platform/scene/SceneObject.h"

namespace sq {

void slideTowardsPlayer(SceneObject object, float speed);

} // namespace sq
