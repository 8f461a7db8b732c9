/*
 * Hands the configured frame rate to the engine's time settings once, on creation.
 */
#include "shell/iOSFPS.h"

#include "platform/scene/Engine.h"

namespace sq {

void iOSFPS::describe(ClassBuilder<iOSFPS>& c) {
    c.field("targetFrameRate", &iOSFPS::targetFrameRate);
}

void iOSFPS::onCreate() {
    engine().time().targetFrameRate = targetFrameRate;
}

} // namespace sq
