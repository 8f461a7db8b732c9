/*
 * Makes the duck run's component classes and its scene contract known to the global registries.
 */
#include "games/duck/InstallDuck.h"

#include "games/duck/Boat_5.h"
#include "games/duck/DuckContract.h"
#include "games/duck/Finish_5.h"
#include "games/duck/FollowPlayer_5.h"
#include "games/duck/Logic_5.h"
#include "games/duck/SpawnKit_5.h"
#include "games/duck/Tips_5.h"
#include "games/duck/Touch_5.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneContracts.h"

namespace sq {

void installDuck(Engine&) {
    // The comma expression ends in true to give the static a value; being static, it registers
    // once however often installDuck is called.
    static const bool registered =
        (ComponentRegistry::global()
             .addAll<Logic_5, SpawnKit_5, Tips_5, Touch_5, FollowPlayer_5, Boat_5, Finish_5>(),
         SceneContracts::global().add(duckContract()), true);
    (void)registered;
}

} // namespace sq
