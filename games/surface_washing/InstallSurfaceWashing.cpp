/*
 * Registers the component classes and scene contracts of both levels in the global registries,
 * through one entry point whose work runs a single time per process.
 */
#include "games/surface_washing/InstallSurfaceWashing.h"

#include "games/surface_washing/Content_2.h"
#include "games/surface_washing/Logic_2.h"
#include "games/surface_washing/Logic_6.h"
#include "games/surface_washing/Mirror_6.h"
#include "games/surface_washing/RayCastHit_2.h"
#include "games/surface_washing/RayCastHit_6.h"
#include "games/surface_washing/Sensor_2.h"
#include "games/surface_washing/Sensor_6.h"
#include "games/surface_washing/SpawnKit_2.h"
#include "games/surface_washing/SpawnKit_6.h"
#include "games/surface_washing/SurfaceWashingContract.h"
#include "games/surface_washing/Tip_2.h"
#include "games/surface_washing/Tip_6.h"
#include "games/surface_washing/Trigger_6.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneContracts.h"

namespace sq {

namespace {

// Content names are the class names: the scenes "Game2" and "Game6" and their kits' templates name
// them
void registerSurfaceWashingClasses() {
    // A new component class of either level has to be added to this list, or content that names it
    // finds nothing registered from here.
    ComponentRegistry::global()
        .addAll<Logic_2, SpawnKit_2, Content_2, RayCastHit_2, Sensor_2, Tip_2, Logic_6, SpawnKit_6,
                RayCastHit_6, Sensor_6, Tip_6, Mirror_6, Trigger_6>();
    SceneContracts::global().add(floorContract());
    SceneContracts::global().add(mirrorContract());
}

} // namespace

void installSurfaceWashing(Engine&) {
    // The static's initialiser runs on the first call alone; the comma expression turns the void
    // call into the true it stores.
    static const bool registered = (registerSurfaceWashingClasses(), true);
    (void)registered;
}

} // namespace sq
