/*
 * The pause is set after the adverts advance, so it follows the state this update leaves.
 */
#include "app/ServicesSystem.h"

#include <algorithm>

namespace sq {

void ServicesSystem::runStage(FrameStage) {
    const float frameSeconds = 1.0f / static_cast<float>(std::max(1, engine_.time().targetFrameRate));
    services_.ads->update(frameSeconds);
    services_.links.update();
    engine_.setPaused(services_.ads->isShowing());
}

} // namespace sq
