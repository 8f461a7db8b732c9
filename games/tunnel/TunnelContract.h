#pragma once
// What the tunnel run's code looks up by name in the scene its Logic_7 plays ("Game7") and in the
// copies it makes from the kit's templates. Rename an object or a tag in the content, change it
// here too; find it by a new name in code, add it here.
#include "platform/scene/SceneContract.h"

namespace sq {

SceneContract tunnelContract();

} // namespace sq
