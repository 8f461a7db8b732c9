#include "games/tunnel/Slide.h"

#include "platform/scene/Engine.h"

namespace sq {

void slideTowardsPlayer(SceneObject object, float speed) {
    object.translate(-object.forward() * (speed * GameTime::kFixedStep), Space::Self);
}

} // namespace sq
