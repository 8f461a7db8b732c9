#pragma once
// The start button's way out, the same in every level that has one: its Animation plays "Hiden"
// (the button shrinks away) and the button is destroyed 1.5 s later. A button without an
// Animation just goes. Start it as a sequence of a component on the button itself
// (startSequence(hideStartButton(object()))), so it ends with the button.
#include "platform/scene/SceneObject.h"
#include "platform/sequence/Sequence.h"

namespace sq {

Sequence hideStartButton(SceneObject button);

} // namespace sq
