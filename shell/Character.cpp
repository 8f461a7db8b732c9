#include "shell/Character.h"

#include "platform/animation/scene/Animator.h"
#include "platform/core/Euler.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

namespace sq {

namespace {

// Where the asking and the closing customers stand, and how they face the camera.
const Vec3 kAskingPosition{1.4f, 0.0f, -2.6f};
const Vec3 kClosingPosition{8.5f, 0.0f, 0.5f};
const Vec3 kFacingCamera{0.0f, -160.0f, 0.0f};
const Vec3 kClosingScale{1.1f};
// The pleased customer's turn on the spot, and the two turns of leaving.
const Vec3 kHappyTurn{0.0f, 200.0f, 0.0f};
const Vec3 kLeaveTurnFirst{0.0f, -40.0f, 0.0f};
const Vec3 kLeaveTurnAway{0.0f, 80.0f, 0.0f};

// The first active object named NAME in FIGURE's own hierarchy (depth first, the figure itself
// excluded), so that a second figure in the scene keeps its own faces.
SceneObject findInFigure(SceneObject figure, std::string_view name) {
    for (int i = 0; i < figure.childCount(); ++i) {
        const SceneObject child = figure.child(i);
        if (!child.activeInHierarchy()) {
            continue;
        }
        if (child.name() == name) {
            return child;
        }
        if (const SceneObject found = findInFigure(child, name)) {
            return found;
        }
    }
    return {};
}

} // namespace

void Character::describe(ClassBuilder<Character>& c) {
    c.field("start", &Character::startFlag)
        .field("end", &Character::end)
        .field("happy", &Character::happy)
        .field("leave", &Character::leave)
        .field("animator", &Character::animator)
        .operation("ChangeEmotion", &Character::changeEmotion);
}

void Character::setAnimationSet(const char* name) const {
    if (Animator* a = animator.get()) {
        a->setAnimationSet(name);
    }
}

void Character::start() {
    on_ = Vec3(1.0f);
    off_ = Vec3(0.0f);

    // The faces, by name inside this figure; without all four it stays as the template made it
    faceSpeak_ = findInFigure(object(), "FaceSpeak");
    faceAngry_ = findInFigure(object(), "FaceAngry");
    faceNeutral_ = findInFigure(object(), "FaceNeutral");
    faceHappy_ = findInFigure(object(), "FaceHappy");
    if (!faceSpeak_ || !faceAngry_ || !faceNeutral_ || !faceHappy_) {
        return;
    }

    // Each flag in turn; a later one wins where they overlap
    SceneObject self = object();
    if (startFlag) {
        self.setPosition(kAskingPosition);
        self.setLocalEulerAngles(kFacingCamera);
        setAnimationSet("MikeStart");
        faceSpeak_.setLocalScale(on_);
    }
    if (end) {
        self.setPosition(kClosingPosition);
        self.setLocalEulerAngles(kFacingCamera);
        self.setLocalScale(kClosingScale);
        setAnimationSet("MikeEnd");
        faceHappy_.setLocalScale(on_);
    }
    if (happy) {
        setAnimationSet("MikeHappy");
        faceHappy_.setLocalScale(on_);
        if (Tweens* tweens = engine().facility<Tweens>()) {
            tweens->rotateTo(self, kHappyTurn, 0.6f).ease(Ease::InOutSine);
        }
    }
}

void Character::update() {
    if (!startFlag || !leave || toggle_) {
        return;
    }
    // The two turns are asked for every frame of the first second; the tween rule keeps them steady
    SceneObject self = object();
    if (Tweens* tweens = engine().facility<Tweens>()) {
        tweens->rotateTo(self, kLeaveTurnFirst, 0.6f).ease(Ease::InOutSine);
        tweens->rotateTo(self, kLeaveTurnAway, 1.0f).delay(0.3f).ease(Ease::InOutSine);
    }
    if (!toggle2_) {
        if (Animator* a = animator.get()) {
            a->setTrigger("Leave");
        }
        toggle2_ = true;
        faceSpeak_.setLocalScale(off_);
        faceHappy_.setLocalScale(on_);
        startSequence(killPlayer());
    }
}

Sequence Character::killPlayer() {
    co_await waitSeconds(1.0f);
    toggle_ = true;
    scene().destroy(object(), 2.0f);
}

void Character::changeEmotion() {
    startSequence(changeEmotionSequence());
}

Sequence Character::changeEmotionSequence() {
    co_await waitSeconds(3.0f);
    faceHappy_.setLocalScale(off_);
}

} // namespace sq
