#include "games/pipe/InstallPipe.h"

#include "games/pipe/Logic_4.h"
#include "games/pipe/PipeContract.h"
#include "games/pipe/Pipe_4.h"
#include "games/pipe/SpawnKit_4.h"
#include "games/pipe/Tip_4.h"
#include "games/pipe/Touch_4.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneContracts.h"

namespace sq {

namespace {

// Content names are the class names: the scene "Game4" and its layout templates name them
void registerPipeClasses() {
    ComponentRegistry::global().addAll<Logic_4, SpawnKit_4, Tip_4, Touch_4, Pipe_4>();
    SceneContracts::global().add(pipeContract());
}

} // namespace

void installPipe(Engine&) {
    static const bool registered = (registerPipeClasses(), true);
    (void)registered;
}

} // namespace sq
