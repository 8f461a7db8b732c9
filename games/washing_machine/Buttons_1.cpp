/*
 * Handles the start, retry and reload buttons. A start sets the controller's opening steps going,
 * sends the customer off and hides the button; the other two load the scene again.
 */
#include "games/washing_machine/Buttons_1.h"

#include "games/washing_machine/Logic_1.h"
#include "games/washing_machine/SpawnKit_1.h"
#include "platform/scene/Engine.h"
#include "shell/Character.h"
#include "shell/InterstitialAd.h"
#include "shell/StartButton.h"

namespace sq {

namespace {

// This mini-game's own scene: loading it again starts a new attempt.
constexpr std::string_view kOwnScene = "Game1";

} // namespace

void Buttons_1::describe(ClassBuilder<Buttons_1>& c) {
    c.operation("StartGame", &Buttons_1::startGame)
        .operation("ButtonOff", &Buttons_1::buttonOff)
        .operation("Retry", &Buttons_1::retry)
        .operation("Reload", &Buttons_1::reload);
}

void Buttons_1::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_1>();
    spawnKit_ = controller.getComponent<SpawnKit_1>();
}

void Buttons_1::startGame() {
    Logic_1* controller = logic_.get();
    // A second press, a failure flag still set or a missing controller makes the press do nothing,
    // and the button stays as it is.
    if (toggleStart_ || Logic_1::gameOver1 || Logic_1::gameOver2 || controller == nullptr) {
        return;
    }
    controller->gameIsStarted1 = true;
    controller->destroyCloud();
    controller->slideBasket();
    // On the controller: this button is gone when the step begins
    controller->setStep1();
    if (Character* customer = scene().findWithTag("Character").getComponent<Character>()) {
        customer->leave = true;
    }
    // Set only after the guard has let a press through, so a refused press does not use up the
    // start.
    toggleStart_ = true;
    buttonOff();
}

void Buttons_1::buttonOff() {
    startSequence(hideStartButton(object()));
}

void Buttons_1::retry() {
    // The ad is looked up in the current scene, so this comes before the load. Without one, the
    // new attempt still begins.
    if (InterstitialAd* ad = scene().findComponent<InterstitialAd>()) {
        ad->showAd();
    }
    engine().loadScene(kOwnScene);
}

void Buttons_1::reload() {
    engine().loadScene(kOwnScene);
}

} // namespace sq
