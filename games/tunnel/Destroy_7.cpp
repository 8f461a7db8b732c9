/*
 * Destroys the object of each collider that enters its trigger, whatever the tag.
 */
#include "games/tunnel/Destroy_7.h"

#include "platform/physics/scene/Collider.h"
#include "platform/scene/Scene.h"

namespace sq {

void Destroy_7::onTriggerEnter(Collider& other) {
    scene().destroy(other.object());
}

} // namespace sq
