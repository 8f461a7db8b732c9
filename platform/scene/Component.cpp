/*
 * Holds the Component calls that reach through the scene to the engine, or into the class
 * description.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentClass.h"
#include "platform/scene/Engine.h"

namespace sq {

Engine& Component::engine() const {
    return scene_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag changes before the scene is told, so the scene is called with the new state in
    // place.
    enabled_ = enabled;
    scene_->componentEnabledChanged(*this);
}

bool Component::hasOperation(std::string_view operation) const {
    return class_->operation(operation) != nullptr || answersOperation(operation);
}

void Component::startSequence(Sequence sequence) {
    // Dropped silently; engine() below would dereference a null scene_.
    if (dead_ || scene_ == nullptr) {
        return;
    }
    engine().sequences().start(std::move(sequence), object_.packed());
}

} // namespace sq
