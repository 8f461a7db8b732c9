#include "games/washing_machine/InstallWashingMachine.h"

#include "games/washing_machine/Basket_1.h"
#include "games/washing_machine/Buttons_1.h"
#include "games/washing_machine/Container_1.h"
#include "games/washing_machine/Content_1.h"
#include "games/washing_machine/KillParticles_1.h"
#include "games/washing_machine/Logic_1.h"
#include "games/washing_machine/RayCastHit_1.h"
#include "games/washing_machine/Rotation_1.h"
#include "games/washing_machine/SpawnKit_1.h"
#include "games/washing_machine/Spinner_1.h"
#include "games/washing_machine/Symbol_1.h"
#include "games/washing_machine/Tip_1.h"
#include "games/washing_machine/WashingMachineContract.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneContracts.h"

namespace sq {

namespace {

// Content names are the class names: the scene "Game1" and the kit's templates name them
void registerWashingMachineClasses() {
    ComponentRegistry::global()
        .addAll<Logic_1, SpawnKit_1, Tip_1, RayCastHit_1, Container_1, KillParticles_1, Symbol_1, Spinner_1,
                Rotation_1, Basket_1, Content_1, Buttons_1>();

    // Taken at their process-start values, which StaticFields::resetAll puts back
    Logic_1::registerStaticFields();
    Spinner_1::registerStaticFields();

    SceneContracts::global().add(washingMachineContract());
}

} // namespace

void installWashingMachine(Engine&) {
    static const bool registered = (registerWashingMachineClasses(), true);
    (void)registered;
}

} // namespace sq
