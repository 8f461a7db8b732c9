#pragma once
// The customer figure (content class "Character"): placed, given its animation set and a face at
// start; the asking customer turns and walks off when told to leave.
//
// Fields (content keys; the level controller sets start / happy right after creating the figure):
//   start     false  the asking customer of a level's start
//   end       false  the pleased customer of a closing view
//   happy     false  a pleased customer that turns on the spot at start
//   leave     false  set by the start button of mini-game 1: the asking customer leaves
//   animator  none   the figure's Animator (a path in the template)
// Private: the four faces (found at start), on (1,1,1) and off (0,0,0), the local scales that
// show and hide a face, toggle (the first second of leaving is over) and toggle2 (the one-off part
// of leaving is done).
//
// Couplings with the kit's customer templates: the faces are objects named "FaceSpeak",
// "FaceAngry", "FaceNeutral" and "FaceHappy", shown and hidden by scale only (never deactivated);
// the animation sets are "MikeStart", "MikeEnd" and "MikeHappy"; the animator has a "Leave"
// trigger. The faces are found by name among the active objects inside the figure itself, so
// several figures in one scene each show their own faces.
//
// start   faces found (one missing: nothing more happens at start); then in this order, each flag
//         overriding the one before:
//           start  at (1.4, 0, -2.6), turned -160 about y, set MikeStart, FaceSpeak shown
//           end    at (8.5, 0, 0.5), turned -160 about y, scale 1.1, set MikeEnd, FaceHappy shown
//           happy  set MikeHappy, FaceHappy shown, turns to 200 about y over 0.6 s (easeInOutSine)
// update  while start and leave and not toggle: asks to turn to -40 about y over 0.6 s and to 80
//         over 1 s after 0.3 s (easeInOutSine; the tween rule sorts out the repeats); the first
//         time, trigger "Leave", FaceSpeak hidden, FaceHappy shown, and KillPlayer begins: 1 s
//         later toggle is set and the figure is destroyed 2 s after that (3 s after it began to
//         leave). Later frames would only add KillPlayers that end the same way, so one is started.
// Operation "ChangeEmotion" (no code of the game starts it): wait 3 s, FaceHappy hidden.
#include "platform/core/Math.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Animator;

class Character final : public Component {
public:
    static void describe(ClassBuilder<Character>& c);

    bool startFlag = false; // content key "start" (start() is the engine's hook)
    bool end = false;
    bool happy = false;
    bool leave = false;
    ComponentRef<Animator> animator;

    void start() override;
    void update() override;
    void changeEmotion();

private:
    Sequence changeEmotionSequence();
    Sequence killPlayer();
    void setAnimationSet(const char* name) const;

    SceneObject faceSpeak_;
    SceneObject faceAngry_;
    SceneObject faceNeutral_;
    SceneObject faceHappy_;
    Vec3 on_{1.0f};
    Vec3 off_{0.0f};
    bool toggle_ = false;
    bool toggle2_ = false;
};

} // namespace sq
