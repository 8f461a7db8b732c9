/*
 * Carries a tunnel segment through its life: lookups on creation, hanging under the turnable
 * parent at start, then sliding by physics steps with the look drawn ahead between them.
 */
#include "games/tunnel/Tunnel_7.h"

#include "games/tunnel/Logic_7.h"
#include "games/tunnel/Slide.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace sq {

void Tunnel_7::onCreate() {
    worldRotation_ = scene().findByName("WORLD ROTATION");
    look_ = object().find("Look");
    logic_ = scene().findWithTag("GameController").getComponent<Logic_7>();
}

void Tunnel_7::start() {
    // Without the parent the segment still slides, but steering does not turn it.
    if (worldRotation_) {
        object().setParent(worldRotation_);
    }
}

void Tunnel_7::physicsStep() {
    if (const Logic_7* logic = logic_.get()) {
        slideTowardsPlayer(object(), look_, logic->speed);
    }
}

void Tunnel_7::update() {
    if (const Logic_7* logic = logic_.get()) {
        drawSlideAhead(engine(), look_, logic->speed);
    }
}

} // namespace sq
