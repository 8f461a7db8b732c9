#include "games/tunnel/Content_7.h"

#include "games/tunnel/Logic_7.h"
#include "games/tunnel/Slide.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace sq {

void Content_7::onCreate() {
    worldRotation_ = scene().findByName("WORLD ROTATION");
    look_ = object().find("Look");
    logic_ = scene().findWithTag("GameController").getComponent<Logic_7>();
}

void Content_7::start() {
    // The end piece stays at the scene's root: the steering does not turn it
    if (!polo && worldRotation_) {
        object().setParent(worldRotation_);
    }
}

void Content_7::physicsStep() {
    if (const Logic_7* logic = logic_.get()) {
        slideTowardsPlayer(object(), look_, logic->speed);
    }
}

void Content_7::update() {
    if (const Logic_7* logic = logic_.get()) {
        drawSlideAhead(engine(), look_, logic->speed);
    }
}

} // namespace sq
