#pragma once
// The camera rig (content class "FollowPlayer_7", on the rig whose own position it moves; the main
// camera hangs under it). No content keys. Private: desiredPosition, SmoothedPosition, offset
// (0, 0, -1.2; only z is used), posOffsetX and posOffsetY (0, 0), the capsule (the object tagged
// "Player") and Logic_7, found at start.
//
// update: only while levelComplete and not playerIsDead (the capsule flies to the end piece), the
// rig heads for (0, 0, capsule z - 1.2) and moves 8 % of the way there in every frame. At all other
// times it stays where it is.
#include "platform/core/Math.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_7;

class FollowPlayer_7 final : public Component {
public:
    static void describe(ClassBuilder<FollowPlayer_7>&) {}

    void start() override;
    void update() override;

private:
    Vec3 desiredPosition_{0.0f};
    Vec3 smoothedPosition_{0.0f};
    Vec3 offset_{0.0f, 0.0f, -1.2f};
    float posOffsetX_ = 0.0f;
    float posOffsetY_ = 0.0f;
    SceneObject player_;
    ComponentRef<Logic_7> logic_;
};

} // namespace sq
