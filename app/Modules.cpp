#include "app/Modules.h"

#include "games/duck/InstallDuck.h"
#include "games/washing_machine/InstallWashingMachine.h"
#include "platform/animation/scene/InstallAnimation.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/physics/scene/InstallPhysics.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/scene/InstallUi.h"
#include "shell/InstallShell.h"

namespace sq {

void installModules(Engine& engine) {
    // One line per module: the engine's facilities first, then the shell, then the mini-games.
    Tweens::install(engine);
    installAnimation(engine);
    installRender(engine);
    installPhysics(engine);   // after installRender: tap points through colliders
    installParticles(engine); // after installRender: its sprites join the renderer
    installUi(engine);        // after installRender: the interface draws over everything
    installShell(engine);
    installWashingMachine(engine);
    installDuck(engine);
}

} // namespace sq
