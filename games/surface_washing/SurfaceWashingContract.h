#pragma once
// What the surface-washing code, and the shell's code it runs, looks up by name in the scenes its
// controllers play ("Game2" for Logic_2, "Game6" for Logic_6) and in the copies it makes from the
// kits' templates. Rename an object, a tag or a clip in the content, change it here too; find it by
// a new name in code, add it here.
#include "platform/scene/SceneContract.h"

namespace sq {

SceneContract floorContract();
SceneContract mirrorContract();

} // namespace sq
