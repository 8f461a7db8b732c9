#include "games/tunnel/Tunnel_7.h"

#include "games/tunnel/Logic_7.h"
#include "games/tunnel/Slide.h"
#include "platform/scene/Scene.h"

namespace sq {

void Tunnel_7::onCreate() {
    worldRotation_ = scene().findByName("WORLD ROTATION");
    logic_ = scene().findWithTag("GameController").getComponent<Logic_7>();
}

void Tunnel_7::start() {
    if (worldRotation_) {
        object().setParent(worldRotation_);
    }
}

void Tunnel_7::physicsStep() {
    if (const Logic_7* logic = logic_.get()) {
        slideTowardsPlayer(object(), logic->speed);
    }
}

} // namespace sq
