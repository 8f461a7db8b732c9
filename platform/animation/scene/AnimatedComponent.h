#pragma once
// The base of the components that the Animations system advances every frame (Animation,
// Animator). A component is enrolled while it receives calls (enabled, on an active object), so
// a deactivated object's clips stand still and fire no events until it is active again.
#include "platform/animation/ClipPlayer.h"
#include "platform/scene/Component.h"
#include "platform/scene/EnrolledList.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace sq {

class Animations;

class AnimatedComponent : public Component {
public:
    // Called once a frame in the Animation stage with the frame's game time, in enrolment order.
    virtual void advanceAnimation(float dt) = 0;

protected:
    // The engine's Animations facility; nullptr (logged once per component) when the animation
    // module was not installed.
    Animations* animations();
    // Calls the operations of the events an advance fired, after the pose, in order, while the
    // object stays active. They are copied first, since an operation may play another clip or
    // replace the set.
    void callEvents(std::span<const FiredClipEvent> fired);

    void onEnable() override;
    void onDisable() override;

private:
    friend class EnrolledList<AnimatedComponent>;
    static constexpr std::size_t kNotEnrolled = std::numeric_limits<std::size_t>::max();
    std::size_t enrolledAt_ = kNotEnrolled;
    bool reportedNoFacility_ = false;
    std::vector<FiredClipEvent> dueEvents_;
};

} // namespace sq
