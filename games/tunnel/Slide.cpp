#include "games/tunnel/Slide.h"

#include "platform/scene/Engine.h"

#include <algorithm>

namespace sq {

void slideTowardsPlayer(SceneObject object, SceneObject look, float speed) {
    look.setLocalPosition(Vec3(0.0f));
    object.translate(-object.forward() * (speed * GameTime::kFixedStep), Space::Self);
}

void drawSlideAhead(const Engine& engine, SceneObject look, float speed) {
    // The accumulator may dip a hair below 0 after its last step
    const float ahead = std::max(engine.time().physicsAccumulator, 0.0f);
    look.setLocalPosition(Vec3(0.0f, 0.0f, -speed * ahead));
}

} // namespace sq
