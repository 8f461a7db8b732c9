#pragma once
// The animator of a scene object (content class "Animator"): plays the states of an animation set
// and moves between them on triggers.
//
// Fields:
//   animationSet  the name of the set (content animsets/<Name>.json)        default none
//
// The set binds to the object's children at start or on the first call that needs it. A trigger
// stays set until a transition it fires consumes it; at most one transition per frame, in the
// set's order (AnimatorState.h has the whole rule). setAnimationSet replaces the set at any time
// and starts in its default state; a set the content lacks is logged and changes nothing. Entering
// a state whose clip starts traces a `clip` event {object, clip}. Clip events call their operation
// on this object during the Animation stage, like Animation's.
#include "platform/animation/AnimatorState.h"
#include "platform/animation/scene/AnimatedComponent.h"
#include "platform/animation/scene/AnimatedObject.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"

#include <string_view>

namespace sq {

class Animator final : public AnimatedComponent {
public:
    static void describe(ClassBuilder<Animator>& builder);

    AnimationSetRef animationSet;

    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger);
    void setAnimationSet(std::string_view name);
    // Empty while there is no set.
    std::string_view currentState() const { return state_.currentState(); }
    const AnimatorState& state() const { return state_; }

    void start() override;
    void advanceAnimation(float dt) override;

private:
    void bind();
    void traceStartedClip() const;

    bool bound_ = false;
    AnimatedObject target_;
    AnimatorState state_;
};

} // namespace sq
