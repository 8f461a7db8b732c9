#pragma once
// The duck run's level controller (content class "Logic_5", on the object tagged "GameController"
// beside SpawnKit_5 and Tips_5). It lays out the course, holds the run's three flags and the
// endings: a boat that reaches the duck starts GameOver (the lose panel a second later), the
// finish starts LevelComplete (praise, confetti, then the level ending's closing sequences).
//
// Fields (content keys; the flags are the run's state, read and written by the run's pieces):
//   playerIsDead   false  a boat reached the duck (Boat_5); never cleared in the scene
//   gameIsStarted  false  the first held press on the touch area (Touch_5)
//   levelComplete  false  the duck reached the finish (Finish_5); never cleared
// Private: buttonBool (the lose panel has been shown), the kit found at start.
//
// Hooks:
//   onCreate  gameID := 5.
//   start     LoadAds; the kit (on "GameController"); r drawn from 5 to 8 on every start; a copy
//             of the kit's content element i at the origin with no rotation, where i is the
//             counter mg5 up to 8 and r from 9 on -- a stored counter below 1 counts as 1, so a
//             damaged record still gets course 1 rather than no course and a duck that never
//             arrives; the label "Level_num" reads "LEVEL <level>"; the log gets "MG5 = <mg5>".
//
// Operations:
//   SetStep1       KillCloud at once, then a 1 s wait (the speech cloud goes when play begins)
//   GameOver       on the caller's own object (a boat): 1 s later the UI's lose panel, once
//   LevelComplete  on the caller's own object (the finish): levelComplete; 1 s later Whoop (the
//                  kit's whoop at the origin, confetti[0] at (0.15, 1.7, 1.86)), then ConfettiFinal,
//                  Check and LoadNextLevel
//   and the level ending's LoadAds, KillCloud, ConfettiFinal, Check, LoadNextLevel.
// The content operations "GameOver" and "LevelComplete" run the sequences on this object; the
// boats and the finish start them on their own objects through gameOverOn / levelCompleteOn.
#include "platform/scene/ComponentRef.h"
#include "shell/LevelController.h"

namespace sq {

class SpawnKit_5;

class Logic_5 final : public LevelController {
public:
    static constexpr int kLevel = 5;
    // The courses the counter picks in order; later plays draw one of kFirstDrawn..kLastCourse.
    static constexpr int kLastCourse = 8;
    static constexpr int kFirstDrawn = 5;

    Logic_5() : LevelController(kLevel) {}
    static void describe(ClassBuilder<Logic_5>& c);

    bool playerIsDead = false;
    bool gameIsStarted = false;
    bool levelComplete = false;

    void onCreate() override;
    void start() override;

    void setStep1();
    // GameOver and LevelComplete as sequences owned by OWNER's object (a boat, the finish).
    void gameOverOn(Component& owner);
    void levelCompleteOn(Component& owner);

private:
    // The course index counter COUNTER picks, with DRAWN the draw from 5 to 8 of this start.
    static int courseFor(int counter, int drawn);
    void startGameOver();
    void startLevelComplete();
    static Sequence gameOverSequence(ComponentRef<Logic_5> logic);
    static Sequence levelCompleteSequence(ComponentRef<Logic_5> logic);
    void showLosePanelOnce();
    void whoop();

    bool buttonBool_ = false;
    ComponentRef<SpawnKit_5> spawnKit_;
};

} // namespace sq
