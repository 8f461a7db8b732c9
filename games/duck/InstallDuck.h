#pragma once
#include "platform/scene/Engine.h"

namespace sq {

// Registers the duck run's content classes (once per process; later calls do nothing).
void installDuck(Engine& engine);

} // namespace sq
