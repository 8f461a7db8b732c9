#pragma once
// The example mini-game's level controller (content class "Logic_Example", on the object tagged
// "GameController" beside SpawnKit_Example): a level with one "Done" button. It follows the way
// every mini-game is built (docs/adding-a-mini-game.md) and stands in for mini-game 2 in its own
// content folder, so its ending counts MG2.
//
// On creation it writes 2 into Achievement::gameID. At start: LoadAds, then the LEVEL label and the
// "MG2 = " line. Complete (the button's operation): the first press shows the praise popup (kit
// whoop) and confetti element 0, and 1 s later starts the shared closing sequences (final
// confetti, check mark, and the hand-over that saves the record); later presses do nothing.
#include "shell/LevelController.h"

namespace sq {

class Logic_Example final : public LevelController {
public:
    static constexpr int kLevel = 2;
    Logic_Example() : LevelController(kLevel) {}
    static void describe(ClassBuilder<Logic_Example>& c);

    void onCreate() override;
    void start() override;
    void complete();

    bool levelComplete = false;

private:
    Sequence completeSequence();
};

} // namespace sq
