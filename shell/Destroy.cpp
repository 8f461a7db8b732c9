/*
 * Schedules its own object's destruction at start, with time as the delay.
 */
#include "shell/Destroy.h"

#include "platform/scene/Scene.h"

namespace sq {

void Destroy::describe(ClassBuilder<Destroy>& c) {
    c.field("time", &Destroy::time);
}

void Destroy::start() {
    scene().destroy(object(), time);
}

} // namespace sq
