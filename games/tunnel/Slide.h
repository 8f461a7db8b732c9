#pragma once
// The one movement of the tunnel run's moving parts, and how it is drawn smoothly.
//
// The world slides in physics steps of 0.02 s, while frames come every 1/60 s: one frame in six
// has no step, and a slide drawn as stepped would stop for that frame ten times a second. So what
// a moving part shows hangs under its child "Look", which is drawn where the part will be: ahead
// along the slide by the time the step accumulator holds (at most one step). Every physics step
// first puts the look back on its part, so contacts and the game only ever see the stepped
// positions; only the drawing between steps sees the look ahead.
#include "platform/scene/SceneObject.h"

namespace sq {

class Engine;

// OBJECT slides by -forward x SPEED x one physics step, in its own axes (a part turned only about z
// keeps its forward along world +z, so every part goes straight towards the capsule), with its LOOK
// (may be empty) back on it.
void slideTowardsPlayer(SceneObject object, SceneObject look, float speed);
// Puts LOOK where the slide will have taken its part by now: the accumulator's time ahead.
void drawSlideAhead(const Engine& engine, SceneObject look, float speed);

} // namespace sq
