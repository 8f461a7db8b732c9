/*
 * Sends the first accepted press of the start button to the controller's setStep1 and then hides
 * the button; reloading is a separate operation that touches no controller state.
 */
#include "games/sorting/Buttons_3.h"

#include "games/sorting/Logic_3.h"
#include "platform/scene/Engine.h"
#include "shell/StartButton.h"

namespace sq {

namespace {

// This mini-game's own scene: loading it again starts the level afresh.
constexpr std::string_view kOwnScene = "Game3";

} // namespace

void Buttons_3::describe(ClassBuilder<Buttons_3>& c) {
    c.operation("StartGame", &Buttons_3::startGame)
        .operation("ButtonOff", &Buttons_3::buttonOff)
        .operation("Reload", &Buttons_3::reload);
}

void Buttons_3::onCreate() {
    logic_ = scene().findWithTag("GameController").getComponent<Logic_3>();
}

void Buttons_3::startGame() {
    Logic_3* controller = logic_.get();
    // With no controller the press returns before toggleStart_ is set, so it is not used up and
    // the button stays.
    if (toggleStart_ || controller == nullptr) {
        return;
    }
    controller->setStep1();
    toggleStart_ = true;
    buttonOff();
}

void Buttons_3::buttonOff() {
    startSequence(hideStartButton(object()));
}

void Buttons_3::reload() {
    engine().loadScene(kOwnScene);
}

} // namespace sq
