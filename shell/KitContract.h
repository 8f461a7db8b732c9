#pragma once
// What the shell's code (the level controller every mini-game derives from, the interface) looks
// up by name in every scene a level controller plays: what the Interface template and the level
// controller's object give it. Rename one of these in content/templates, change it here too.
#include "platform/scene/SceneContract.h"

namespace sq {

SceneContract kitContract();

} // namespace sq
