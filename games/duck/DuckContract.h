#pragma once
// What the duck run's code, and the shell's code it runs (the level controller, the customer),
// looks up by name in the scene its Logic_5 plays ("Game5") and in the copies it makes from the
// kit's templates. Rename an object, a tag or a clip in the content, change it here too; find it
// by a new name in code, add it here.
#include "platform/scene/SceneContract.h"

namespace sq {

SceneContract duckContract();

} // namespace sq
