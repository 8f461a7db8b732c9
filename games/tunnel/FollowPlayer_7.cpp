#include "games/tunnel/FollowPlayer_7.h"

#include "games/tunnel/Logic_7.h"
#include "platform/scene/Scene.h"

namespace sq {

namespace {

// The share of the way to its goal that the rig moves in one frame.
constexpr float kSmoothing = 0.08f;

} // namespace

void FollowPlayer_7::start() {
    player_ = scene().findWithTag("Player");
    logic_ = scene().findWithTag("GameController").getComponent<Logic_7>();
}

void FollowPlayer_7::update() {
    const Logic_7* logic = logic_.get();
    if (logic == nullptr || !logic->levelComplete || logic->playerIsDead || !player_) {
        return;
    }
    desiredPosition_ = Vec3(posOffsetX_, posOffsetY_, player_.position().z + offset_.z);
    const Vec3 here = object().position();
    smoothedPosition_ = here + (desiredPosition_ - here) * kSmoothing;
    object().setPosition(smoothedPosition_);
}

} // namespace sq
