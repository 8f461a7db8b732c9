#include "games/sorting/InstallSorting.h"

#include "games/sorting/Buttons_3.h"
#include "games/sorting/Detergent_3.h"
#include "games/sorting/Logic_3.h"
#include "games/sorting/Reader_3.h"
#include "games/sorting/Sensor_3.h"
#include "games/sorting/SpawnKit_3.h"
#include "games/sorting/Tip_3.h"
#include "games/sorting/Touch_3.h"
#include "platform/scene/ComponentRegistry.h"

namespace sq {

namespace {

// Content class names: the scene "Game3" and the kit's templates name them, so they never change
void registerSortingClasses() {
    ComponentRegistry& registry = ComponentRegistry::global();
    registry.add<Logic_3>("Logic_3");
    registry.add<SpawnKit_3>("SpawnKit_3");
    registry.add<Tip_3>("Tip_3");
    registry.add<Touch_3>("Touch_3");
    registry.add<Reader_3>("Reader_3");
    registry.add<Sensor_3>("Sensor_3");
    registry.add<Detergent_3>("Detergent_3");
    registry.add<Buttons_3>("Buttons_3");
}

} // namespace

void installSorting(Engine&) {
    static const bool registered = (registerSortingClasses(), true);
    (void)registered;
}

} // namespace sq
