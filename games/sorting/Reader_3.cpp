/*
 * Redirects the landing place of a carried bottle by overwriting the dropPos that Touch_3 set at
 * the press and uses at the drop.
 */
#include "games/sorting/Reader_3.h"

#include "games/sorting/Sensor_3.h"
#include "games/sorting/Touch_3.h"
#include "platform/physics/scene/Collider.h"
#include "platform/scene/Scene.h"

namespace sq {

void Reader_3::describe(ClassBuilder<Reader_3>& c) {
    c.field("checkpoint", &Reader_3::checkpoint);
}

void Reader_3::start() {
    dragScript_ = scene().findWithTag("MainCamera").getComponent<Touch_3>();
}

void Reader_3::onTriggerEnter(Collider& other) {
    Touch_3* drag = dragScript_.get();
    const Sensor_3* slot = checkpoint.getComponent<Sensor_3>();
    if (drag == nullptr || slot == nullptr || !other.object().compareTag("Tag") || slot->filled) {
        return;
    }
    // Leaving the box does not undo this, so the slot stays the target until another reader
    // overwrites it.
    drag->dropPos = checkpoint.position();
}

} // namespace sq
