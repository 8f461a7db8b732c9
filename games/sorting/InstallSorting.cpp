#include "games/sorting/InstallSorting.h"

#include "games/sorting/Buttons_3.h"
#include "games/sorting/Detergent_3.h"
#include "games/sorting/Logic_3.h"
#include "games/sorting/Reader_3.h"
#include "games/sorting/Sensor_3.h"
#include "games/sorting/SortingContract.h"
#include "games/sorting/SpawnKit_3.h"
#include "games/sorting/Tip_3.h"
#include "games/sorting/Touch_3.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneContracts.h"

namespace sq {

namespace {

// Content names are the class names: the scene "Game3" and the kit's templates name them
void registerSortingClasses() {
    ComponentRegistry::global()
        .addAll<Logic_3, SpawnKit_3, Tip_3, Touch_3, Reader_3, Sensor_3, Detergent_3, Buttons_3>();
    SceneContracts::global().add(sortingContract());
}

} // namespace

void installSorting(Engine&) {
    static const bool registered = (registerSortingClasses(), true);
    (void)registered;
}

} // namespace sq
