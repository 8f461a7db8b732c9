/*
 * Runs one play of the duck level, from laying out the course to either ending. start() finds the
 * kit first, because the course and the later praise are both copied from it. The two endings are
 * coroutines that can run on another component's object, so they reach this controller through a
 * ComponentRef and look it up again after the wait. The public flags carry the run's state to the
 * input and hint code.
 */
#include "games/duck/Logic_5.h"

#include "games/duck/SpawnKit_5.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "shell/Achievement.h"
#include "shell/LayoutPick.h"
#include "shell/UI.h"

namespace sq {

namespace {

constexpr float kLosePanelWait = 1.0f;
constexpr float kPraiseWait = 1.0f;
// The speech cloud's scale-out plays through this wait.
constexpr float kStep1Wait = 1.0f;
// Where the praise confetti bursts, in front of the closing view.
const Vec3 kPraiseConfetti{0.15f, 1.7f, 1.86f};

Sequence waitFor(float seconds) {
    co_await waitSeconds(seconds);
}

} // namespace

void Logic_5::describe(ClassBuilder<Logic_5>& c) {
    describeLevelEnding(c);
    c.field("playerIsDead", &Logic_5::playerIsDead)
        .field("gameIsStarted", &Logic_5::gameIsStarted)
        .field("levelComplete", &Logic_5::levelComplete)
        .operation("SetStep1", &Logic_5::setStep1)
        .operation("GameOver", &Logic_5::startGameOver)
        .operation("LevelComplete", &Logic_5::startLevelComplete);
}

void Logic_5::onCreate() {
    Achievement::gameID = kLevel;
}

// A counter of 8 still goes through layoutFromCounter, while 9 with a drawn 6 returns course 6.
int Logic_5::courseFor(int counter, int drawn) {
    // Courses in turn need no draw, so the helper takes none for them
    return counter > kLastCourse ? drawn : layoutFromCounter(counter, kLastCourse, kFirstDrawn, kLastCourse);
}

void Logic_5::start() {
    loadAds();
    spawnKit_ = scene().findWithTag("GameController").getComponent<SpawnKit_5>();

    // Drawn on every start, whether the counter uses it or not
    const int drawn = Random::global().range(kFirstDrawn, kLastCourse);
    if (const SpawnKit_5* kit = spawnKit_.get()) {
        create(kit->content, courseFor(Achievement::mg5, drawn), Vec3(0.0f));
    }
    announceLevel();
}

// --- Play begins ---

void Logic_5::setStep1() {
    killCloud();
    startSequence(waitFor(kStep1Wait));
}

// --- The crash ---

void Logic_5::startGameOver() {
    gameOverOn(*this);
}

void Logic_5::gameOverOn(Component& owner) {
    owner.startSequence(gameOverSequence(ComponentRef<Logic_5>(this)));
}

// Static, with the reference taken by value: the copy lives in the coroutine frame, so no raw
// controller pointer is held across the wait.
Sequence Logic_5::gameOverSequence(ComponentRef<Logic_5> logic) {
    co_await waitSeconds(kLosePanelWait);
    if (Logic_5* controller = logic.get()) {
        controller->showLosePanelOnce();
    }
}

void Logic_5::showLosePanelOnce() {
    if (buttonBool_) {
        return;
    }
    // buttonBool_ is set only once a UI was found, so a call made without one leaves a later call
    // free to show the panel.
    if (UI* ui = scene().findComponent<UI>()) {
        ui->lose_ui.setActive(true);
        buttonBool_ = true;
    }
}

// --- The finish ---

void Logic_5::startLevelComplete() {
    levelCompleteOn(*this);
}

void Logic_5::levelCompleteOn(Component& owner) {
    owner.startSequence(levelCompleteSequence(ComponentRef<Logic_5>(this)));
}

Sequence Logic_5::levelCompleteSequence(ComponentRef<Logic_5> logic) {
    // The flag goes up before the wait, so Touch_5 stops swimming during the praise delay and not
    // after it.
    if (Logic_5* controller = logic.get()) {
        controller->levelComplete = true;
    }
    co_await waitSeconds(kPraiseWait);
    if (Logic_5* controller = logic.get()) {
        controller->whoop();
        controller->startClosingSequences();
    }
}

void Logic_5::whoop() {
    const SpawnKit_5* kit = spawnKit_.get();
    if (kit == nullptr) {
        return;
    }
    create(kit->whoop, Vec3(0.0f));
    create(kit->confetti, 0, kPraiseConfetti);
}

} // namespace sq
