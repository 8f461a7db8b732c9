/*
 * Trigger events keep the bottle count and the kind, and update turns the count into filled once
 * per frame, so a change shows in filled only after update has run.
 */
#include "games/sorting/Sensor_3.h"

#include "games/sorting/Detergent_3.h"
#include "platform/physics/scene/Collider.h"

namespace sq {

namespace {

// Only the bottle's own collider counts, once per bottle.
bool isBottle(const Collider& other) {
    return other.object().compareTag("Detergent");
}

} // namespace

void Sensor_3::describe(ClassBuilder<Sensor_3>& c) {
    c.field("counter", &Sensor_3::counter).field("filled", &Sensor_3::filled).field("id", &Sensor_3::id);
}

void Sensor_3::onTriggerEnter(Collider& other) {
    if (isBottle(other)) {
        ++counter;
    }
}

void Sensor_3::onTriggerExit(Collider& other) {
    // Without the guard a stray exit would leave -1, and the next bottle would raise it only to 0,
    // reading as an empty slot.
    if (isBottle(other) && counter > 0) {
        --counter;
    }
}

void Sensor_3::onTriggerStay(Collider& other) {
    if (!isBottle(other)) {
        return;
    }
    if (const Detergent_3* bottle = other.object().getComponent<Detergent_3>()) {
        id = bottle->id;
    }
}

void Sensor_3::update() {
    filled = counter > 0;
    if (!filled) {
        id = 0;
    }
}

} // namespace sq
