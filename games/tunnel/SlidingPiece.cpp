/*
 * Keeps a moving part in step with the game: the controller's speed is read afresh in each hook
 * that moves it, so a speed of 0 stops both the stepped slide and the look drawn ahead of it.
 */
#include "games/tunnel/SlidingPiece.h"

#include "games/tunnel/Logic_7.h"
#include "games/tunnel/Slide.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace sq {

void SlidingPiece::onCreate() {
    worldRotation_ = scene().findByName("WORLD ROTATION");
    look_ = object().find("Look");
    logic_ = scene().findWithTag("GameController").getComponent<Logic_7>();
}

void SlidingPiece::start() {
    if (followsSteering() && worldRotation_) {
        object().setParent(worldRotation_);
    }
}

void SlidingPiece::physicsStep() {
    if (const Logic_7* logic = logic_.get()) {
        slideTowardsPlayer(object(), look_, logic->speed);
    }
}

void SlidingPiece::update() {
    if (const Logic_7* logic = logic_.get()) {
        // At speed 2 with 0.01 s in the accumulator, the look sits 0.02 ahead of its part.
        drawSlideAhead(engine(), look_, logic->speed);
    }
}

} // namespace sq
