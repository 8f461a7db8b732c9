#pragma once
// The start button and the new-attempt buttons (content class "Buttons_1"; bind a button's press
// to one of the operations below). The start button's object must be named "TapToStart" (a retry
// start deactivates it) and have an Animation with the clip "Hiden".
//
// No fields in content. Private: the controller and kit (found on creation on "GameController"),
// toggleStart (this button started the level).
//
// Operations:
//   StartGame  refused after a first accepted press or while a failure flag is set; else hint 1
//              ends (gameIsStarted1), DestroyCloud, SlideBasket, SetStep1 (on the controller),
//              the customer (tag "Character") leaves, and ButtonOff starts
//   ButtonOff  "Hiden" plays on this object, which is destroyed 1.5 s later
//   Retry      the scene's advert is shown, then the scene "Game1" loads
//   Reload     the scene "Game1" loads
// A new attempt keeps the failure flags of Logic_1, so it opens at the step that failed.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_1;
class SpawnKit_1;

class Buttons_1 final : public Component {
public:
    static void describe(ClassBuilder<Buttons_1>& c);

    void onCreate() override;
    void startGame();
    void buttonOff();
    void retry();
    void reload();

private:
    ComponentRef<Logic_1> logic_;
    ComponentRef<SpawnKit_1> spawnKit_;
    bool toggleStart_ = false;
};

} // namespace sq
