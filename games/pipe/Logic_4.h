#pragma once
// The pipe level's controller (content class "Logic_4", on the object tagged "GameController"
// beside SpawnKit_4 and Tip_4). It lays out one pipe layout, sets how many pieces must sit in an
// accepted orientation, judges that number every frame and runs the level's ending once it holds.
//
// The play comes from the mini-game's counter c = max(mg4, 1) (a stored counter below 1 plays as
// the first play; the record itself is left as it is):
//   c       layout (the kit's content element)   Amount
//   1       1                                    1
//   2-5     c                                    2
//   6-10    c                                    3
//   11+     drawn from 6 to 12                   3
// The draw from 6 to 12 is made at every start, used or not, so a seed gives the same draws
// whatever the counter.
//
// Fields (content keys; the flags and counts are the state the level's pieces read and write):
//   gameIsStarted  false  the first accepted tap was made (Touch_4); ends the hint (Tip_4)
//   showerFX       none   the ParticleSystem of the water shower, played 2.5 s after the solve
//   Count          0      pieces now in an accepted orientation (each Pipe_4 adds and takes back
//                         its own one)
//   Amount         0      pieces needed; set at start from the counter
//   levelComplete  false  set in the frame of the solve; never cleared
// Private: the Animation of the object tagged "MainCamera" (its clip "End") and the kit, found at
// start on "GameController".
//
// Hooks:
//   onCreate  gameID := 4.
//   start     LoadAds; the kit and the camera; the draw; a copy of the layout at the origin (a
//             missing kit or layout is logged, and the level then waits with nothing to solve);
//             Amount; the label "Level_num" reads "LEVEL <level>"; the log gets "MG4 = <mg4>".
//   update    the solve: Count == Amount (exactly; never while Amount < 1) and not yet complete:
//             levelComplete and LevelComplete. Then every frame while levelComplete: a position
//             shake of (0.02, 0.02, 0) over 0.5 s on every object tagged "Pipe" (the same request
//             each frame, so each keeps trembling).
//
// LevelComplete (a sequence on this object): the praise popup and confetti element 0 at
// (0.02, 3.85, -6); 1.5 s later the camera plays "End"; then AnimShowerFX (1 s later showerFX
// plays) and the level ending's ConfettiFinal, Check, LoadNextLevel, started in this order.
// Operations: the level ending's LoadAds, KillCloud, ConfettiFinal, Check, LoadNextLevel.
#include "platform/scene/ComponentRef.h"
#include "shell/LevelController.h"

namespace sq {

class Animation;
class ParticleSystem;
class SpawnKit_4;

class Logic_4 final : public LevelController {
public:
    static constexpr int kLevel = 4;

    Logic_4() : LevelController(kLevel) {}
    static void describe(ClassBuilder<Logic_4>& c);

    bool gameIsStarted = false;
    ComponentRef<ParticleSystem> showerFX;
    int Count = 0;
    int Amount = 0;
    bool levelComplete = false;

    void onCreate() override;
    void start() override;
    void update() override;

private:
    void createLayout(int index);
    Sequence levelCompleteSequence();
    Sequence animShowerFX();
    void whoop();
    void tremble();

    ComponentRef<Animation> cameraAnim_;
    ComponentRef<SpawnKit_4> spawnKit_;
};

} // namespace sq
