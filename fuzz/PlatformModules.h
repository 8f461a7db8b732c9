#pragma once
// The engine layer's modules, installed as the app installs them but without the shell and the
// mini-games: the fuzz targets need every content check and every driver request of the engine,
// and build far faster without the games.
#include "platform/animation/scene/InstallAnimation.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/physics/scene/InstallPhysics.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/scene/InstallUi.h"

namespace sq {

inline void installPlatformModules(Engine& engine) {
    Tweens::install(engine);
    installAnimation(engine);
    installRender(engine);
    installPhysics(engine);
    installParticles(engine);
    installUi(engine);
}

} // namespace sq
