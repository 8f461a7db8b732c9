#include "games/duck/InstallDuck.h"

#include "games/duck/Boat_5.h"
#include "games/duck/Finish_5.h"
#include "games/duck/FollowPlayer_5.h"
#include "games/duck/Logic_5.h"
#include "games/duck/SpawnKit_5.h"
#include "games/duck/Tips_5.h"
#include "games/duck/Touch_5.h"
#include "platform/scene/ComponentRegistry.h"

namespace sq {

namespace {

// Content class names: the scene "Game5" and the courses name them, so they never change
void registerDuckClasses() {
    ComponentRegistry& registry = ComponentRegistry::global();
    registry.add<Logic_5>("Logic_5");
    registry.add<SpawnKit_5>("SpawnKit_5");
    registry.add<Tips_5>("Tips_5");
    registry.add<Touch_5>("Touch_5");
    registry.add<FollowPlayer_5>("FollowPlayer_5");
    registry.add<Boat_5>("Boat_5");
    registry.add<Finish_5>("Finish_5");
}

} // namespace

void installDuck(Engine&) {
    static const bool registered = (registerDuckClasses(), true);
    (void)registered;
}

} // namespace sq
