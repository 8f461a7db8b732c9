#pragma once
// The sorting level's start button and reload (content class "Buttons_3"; bind a button's press to
// one of the operations below). The start button's object has an Animation with the clip "Hiden".
//
// No fields in content. Private: the controller (found on creation on "GameController"),
// toggleStart (this button was pressed).
//
// Operations:
//   StartGame  the first press only: SetStep1 of the controller, then ButtonOff. It does not set
//              gameIsStarted: the release of the same press starts play again through the drag
//              input (the clip "Start" replays, the cloud is killed again, which finds it gone)
//   ButtonOff  "Hiden" plays on this object, which is destroyed 1.5 s later
//   Reload     the scene "Game3" loads afresh; the progress record is not changed
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_3;

class Buttons_3 final : public Component {
public:
    static void describe(ClassBuilder<Buttons_3>& c);

    void onCreate() override;
    void startGame();
    void buttonOff();
    void reload();

private:
    ComponentRef<Logic_3> logic_;
    bool toggleStart_ = false;
};

} // namespace sq
