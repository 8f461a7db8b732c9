/*
 * Moves the camera rig and turns its camera through the phases of a run. On each update the flags
 * of Logic_5 and the two toggles choose among intro, trailing and closing, and each of these
 * computes a target from the duck's z and blends the rig towards it. The toggles are raised by
 * timed sequences that the intro starts, and closing rewrites the offsets that desiredFrom reads.
 */
#include "games/duck/FollowPlayer_5.h"

#include "games/duck/Logic_5.h"
#include "platform/core/Euler.h"
#include "platform/render/scene/Camera.h"
#include "platform/scene/Engine.h"

#include <algorithm>

namespace sq {

namespace {

// The intro is cut off after about 2 s, so its fraction reaches only about 2 / 12 = 0.17 of the
// curve.
constexpr float kIntroDuration = 12.0f;
constexpr float kClosingDuration = 6.0f;
// The intro hands over to the trailing follow this long after it began.
constexpr float kIntroLength = 2.0f;
constexpr float kTrailing = 0.08f;
const Vec3 kIntroTurn{25.0f, 0.0f, 0.0f};
const Vec3 kClosingTurn{10.0f, -25.0f, 0.0f};
// The closing view's place beside the duck.
const Vec3 kClosingOffset{0.0f, 0.0f, -3.3f};
constexpr float kClosingX = 1.57f;
constexpr float kClosingY = 2.0f;

float clamp01(float k) {
    return std::clamp(k, 0.0f, 1.0f);
}

} // namespace

void FollowPlayer_5::describe(ClassBuilder<FollowPlayer_5>& c) {
    c.field("curve", &FollowPlayer_5::curve).field("cam", &FollowPlayer_5::cam);
}

void FollowPlayer_5::start() {
    player_ = scene().findWithTag("Player");
    logic_ = scene().findWithTag("GameController").getComponent<Logic_5>();
}

Vec3 FollowPlayer_5::desiredFrom(Vec3 duck) const {
    return Vec3(posOffsetX_, posOffsetY_, duck.z + offset_.z);
}

// The factor is a share of the distance still left, not of the whole move: at 0.08 a gap of 10
// shrinks to 9.2, then to about 8.46.
void FollowPlayer_5::blendTowards(Vec3 target, float factor) {
    const Vec3 own = object().position();
    smoothedPosition_ = own + (target - own) * clamp01(factor);
    object().setPosition(smoothedPosition_);
}

void FollowPlayer_5::turnCamera(Vec3 degrees, float factor) {
    if (Camera* camera = cam.get()) {
        SceneObject view = camera->object();
        view.setRotation(glm::slerp(view.rotation(), quatFromEuler(degrees), clamp01(factor)));
    }
}

// The flag is written after the wait, through a reference, so it must be a member and not a
// caller's local.
Sequence FollowPlayer_5::executeToggle(bool& flag) {
    co_await waitSeconds(kIntroLength);
    flag = true;
}

void FollowPlayer_5::intro(Vec3 duck, float dt) {
    desiredPosition_ = desiredFrom(duck);
    blendTowards(desiredPosition_, curve.evaluate(s_));
    duration_ = kIntroDuration;
    t_ += dt;
    s_ = t_ / duration_;
    turnCamera(kIntroTurn, curve.evaluate(s_));
    // Asked again in every intro frame, a later pair would only set the same flags once more
    if (!togglesStarted_) {
        togglesStarted_ = true;
        startSequence(executeToggle(toggle_));
        startSequence(executeToggle(toggle2_));
    }
}

void FollowPlayer_5::closing(Vec3 duck, float dt) {
    desiredPosition_ = desiredFrom(duck);
    blendTowards(desiredPosition_, curve.evaluate(ss_));
    duration_ = kClosingDuration;
    tt_ += dt;
    ss_ = tt_ / duration_;
    turnCamera(kClosingTurn, curve.evaluate(ss_));
    // Changed after this frame's blend, so the first closing frame still aims at the trailing
    // place.
    offset_ = kClosingOffset;
    posOffsetX_ = kClosingX;
    posOffsetY_ = kClosingY;
}

void FollowPlayer_5::update() {
    const Logic_5* logic = logic_.get();
    if (logic == nullptr || logic->playerIsDead) {
        return;
    }
    const Vec3 duck = player_.position();
    const float dt = engine().time().deltaTime;
    if (!toggle_ && logic->gameIsStarted) {
        intro(duck, dt);
    }
    if (toggle2_ && !logic->levelComplete) {
        desiredPosition_ = desiredFrom(duck);
        blendTowards(desiredPosition_, kTrailing);
    }
    if (logic->levelComplete) {
        closing(duck, dt);
    }
}

} // namespace sq
