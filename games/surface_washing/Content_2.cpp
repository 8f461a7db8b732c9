/*
 * Passes the layout's contact count to the level controller as the layout starts; a count of zero
 * or less is logged but still passed on, and no step then ends.
 */
#include "games/surface_washing/Content_2.h"

#include "games/surface_washing/Logic_2.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <string>

namespace sq {

void Content_2::start() {
    if (sensorAmount <= 0) {
        logLine(object().path() + "#Content_2.sensorAmount is " + std::to_string(sensorAmount) +
                ": the layout's steps can never end; set it to the number of its dirt sensors or fewer");
    }
    if (Logic_2* logic = scene().findWithTag("GameController").getComponent<Logic_2>()) {
        logic->Amount = sensorAmount;
    }
}

} // namespace sq
