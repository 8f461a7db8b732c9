#include "app/Modules.h"

#include "platform/animation/scene/InstallAnimation.h"
#include "platform/audio/scene/InstallAudio.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/physics/scene/InstallPhysics.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/scene/InstallUi.h"
#include "shell/InstallShell.h"

namespace sq {

void installModules(Engine& engine) {
    // The engine's facilities first, then the shell, then the mini-games (each registers itself
    // with one squeaky_game() line in its folder's CMakeLists.txt).
    Tweens::install(engine);
    installAnimation(engine);
    installRender(engine);
    installPhysics(engine);   // after installRender: tap points through colliders
    installParticles(engine); // after installRender: its sprites join the renderer
    installUi(engine);        // after installRender: the interface draws over everything
    registerAudioComponents();
    installShell(engine);
    installGames(engine);
}

} // namespace sq
