#pragma once
// The camera rig of the duck run (content class "FollowPlayer_5", on the rig, whose own position
// it moves; `cam` is the camera it turns). Before play the rig stands still; the first hold starts
// a 2 s intro (the rig eases towards its trailing place, the camera pitches down towards 25
// degrees), then the rig trails the duck (x and y fixed, z 5 behind it, 0.08 of the way each
// frame); at the finish it swings to a closing view beside the duck, the camera turning to
// (10, -25, 0). A crash freezes the rig wherever it is. The smoothing is per rendered frame.
//
// Fields (content keys):
//   curve  [[0, 0], [1, 1]]  the intro's and the closing move's factor over their elapsed
//                            fraction (an easing curve: a curve name or keys)
//   cam    none              the Camera whose rotation is turned (the rig's child, tagged
//                            "MainCamera")
// Private: duration (12 for the intro, 6 for the closing move), t / s (intro seconds and
// fraction), tt / ss (closing), desiredPosition, SmoothedPosition, offset (0, 0, -5; only z is
// used), posOffsetX 0, posOffsetY 4, toggle (the intro is over), toggle2 (trailing on), and, found
// at start, the duck (tag "Player") and the controller (tag "GameController").
//
// Each frame (after the steering, so the rig sees the duck where this frame put it):
//   crashed            nothing
//   intro (play begun, toggle off)  the rig blends towards (posOffsetX, posOffsetY, duck z +
//                      offset z) by curve(s) of the last frame; t and s advance; the camera turns
//                      towards (25, 0, 0) by curve(s); the first intro frame starts ExecuteToggle and
//                      ExecuteToggle2 (2 s, then toggle, toggle2)
//   trailing (toggle2, not complete)  blend by 0.08
//   closing (complete)  blend by curve(ss) of the last frame; tt and ss advance; the camera turns
//                      towards (10, -25, 0) by curve(ss); the offsets become (0, 0, -3.3), 1.57, 2
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/tween/EasingCurve.h"

namespace sq {

class Camera;
class Logic_5;

class FollowPlayer_5 final : public Component {
public:
    static void describe(ClassBuilder<FollowPlayer_5>& c);

    EasingCurve curve;
    ComponentRef<Camera> cam;

    void start() override;
    void update() override;

private:
    Vec3 desiredFrom(Vec3 duck) const;
    void turnCamera(Vec3 degrees, float factor);
    void blendTowards(Vec3 target, float factor);
    void intro(Vec3 duck, float dt);
    void closing(Vec3 duck, float dt);
    Sequence executeToggle(bool& flag);

    float duration_ = 0.0f;
    float t_ = 0.0f;
    float s_ = 0.0f;
    float tt_ = 0.0f;
    float ss_ = 0.0f;
    Vec3 desiredPosition_{0.0f};
    Vec3 smoothedPosition_{0.0f};
    Vec3 offset_{0.0f, 0.0f, -5.0f};
    float posOffsetX_ = 0.0f;
    float posOffsetY_ = 4.0f;
    bool toggle_ = false;
    bool toggle2_ = false;
    bool togglesStarted_ = false;
    SceneObject player_;
    ComponentRef<Logic_5> logic_;
};

} // namespace sq
