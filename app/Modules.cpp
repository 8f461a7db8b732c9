#include "app/Modules.h"

#include "platform/animation/scene/InstallAnimation.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/render/scene/RenderInstall.h"

namespace sq {

void installModules(Engine& engine) {
    // One line per module: the engine's facilities first, then the shell, then the mini-games.
    installAnimation(engine);
    installRender(engine);
    installParticles(engine); // after installRender: its sprites join the renderer
}

} // namespace sq
