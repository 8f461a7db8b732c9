/*
 * Ties a component's enabled time to its place in the engine's Animations system, and runs the
 * operations of fired clip events. Enabling enrolls the component and disabling withdraws it, with
 * the facility looked up afresh each time.
 */
#include "platform/animation/scene/AnimatedComponent.h"

#include "platform/animation/scene/Animations.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/Engine.h"

namespace sq {

Animations* AnimatedComponent::animations() {
    Animations* facility = engine().facility<Animations>();
    if (facility == nullptr && !reportedNoFacility_) {
        reportedNoFacility_ = true;
        logLine(componentClass().name + " on '" + object().name() +
                "' does nothing: the animation module is not installed; call installAnimation(engine)");
    }
    return facility;
}

void AnimatedComponent::callEvents(std::span<const FiredClipEvent> fired) {
    if (fired.empty()) {
        return;
    }
    dueEvents_.assign(fired.begin(), fired.end());
    const SceneObject self = object();
    for (const FiredClipEvent& event : dueEvents_) {
        // Checked again before each event: if the first of three deactivates the object or a
        // parent, the other two are dropped.
        if (!self.activeInHierarchy()) {
            break;
        }
        self.callOperation(event.operation);
    }
}

void AnimatedComponent::onEnable() {
    if (Animations* facility = animations()) {
        facility->enroll(*this);
    }
}

void AnimatedComponent::onDisable() {
    // Asks the engine directly instead of calling animations(), so disabling never logs the
    // missing module.
    if (Animations* facility = engine().facility<Animations>()) {
        facility->withdraw(*this);
    }
}

} // namespace sq
