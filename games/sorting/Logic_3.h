#pragma once
// The sorting level's controller (content class "Logic_3", on the object tagged "GameController"
// beside SpawnKit_3 and Tip_3). It places the play's bottle arrangement, switches the drop readers
// with the carry, judges the four rows every frame and runs the completion sequence once
// LCount reaches LAmount. The level cannot be lost.
//
// Rows: sensor elements 1-3 are row 1, 4-6 row 2, 7-9 row 3, 10-12 row 4; element 0 is the
// spare slot and belongs to no row. Each frame, for each row:
//   a slot of it empty                       -> its flag (L1-L4) false
//   all three of one kind, and that kind 1-3 -> its flag true
//   otherwise (full, mixed or distractors)   -> its flag keeps last frame's value
// then LCount follows the flags (one up when a flag is newly set, one down when it is newly
// cleared), and the first frame with LCount == LAmount solves the level.
//
// Fields (content keys; the flags are the state the level's pieces read and write):
//   gameIsStarted  false  the first release happened (Touch_3); ends the hint (Tip_3)
//   isDrag         false  a bottle follows the pointer (Touch_3); the readers are enabled only
//                         while it is set
//   sensor         []     the 13 slots (Sensor_3), in the order above; with fewer than 13 no
//                         row is judged and the level cannot be solved
//   L1 - L4        false  row 1-4 is sorted
//   LCount         0      rows counted as sorted
//   LAmount        0      rows that solve this play: 2 in the first three plays, 3 later (start)
//   levelComplete  false  the level was solved; never cleared; no bottle can be picked after it
// Private: the rows' toggles (counted in LCount), the camera's Animation and the kit.
//
// The play, from the mini-game's counter c = max(mg3, 1) (a damaged record below 1 plays as the
// first play):
//   c        arrangement (kit content)  LAmount  pleased customer (kit character)
//   1-3      c                          2        c
//   4-14     c                          3        drawn 1-3
//   15 on    drawn 4-14                 3        drawn 1-3
//
// Hooks:
//   onCreate  gameID := 3.
//   start     LoadAds; the kit and the camera's Animation (tag "MainCamera"); the arrangement at
//             the origin; LAmount; "LEVEL <level>" on the label "Level_num"; "MG3 = <mg3>" logged.
//   update    readers (tag "Reader": their BoxCollider enabled == isDrag), then the rows, then
//             the completion test.
// Operations:
//   SetStep1       play begins: camera "Start", KillCloud (the drag input's first release and the
//                  start button both call it; a second call plays the clip and kills again)
//   LevelComplete  (started once by the row check) the praise popup at the origin and confetti 0
//                  at (0, 2.8, -4); the pleased customer at (2.13, 0, 1.24), happy, scale 0.85;
//                  1 s later camera "End" and the level ending's closing sequences
//   and the level ending's LoadAds, KillCloud, ConfettiFinal, Check, LoadNextLevel.
// Sit the "GameController" object before the camera in the scene: the readers are then switched
// off before the drag input picks in the frame after a release.
#include "platform/scene/ComponentRef.h"
#include "shell/LevelController.h"

#include <array>
#include <vector>

namespace sq {

class Animation;
class Sensor_3;
class SpawnKit_3;

class Logic_3 final : public LevelController {
public:
    static constexpr int kLevel = 3;
    static constexpr int kRows = 4;
    static constexpr int kSlots = 13;

    Logic_3() : LevelController(kLevel) {}
    static void describe(ClassBuilder<Logic_3>& c);

    bool gameIsStarted = false;
    bool isDrag = false;
    std::vector<ComponentRef<Sensor_3>> sensor;
    bool L1 = false;
    bool L2 = false;
    bool L3 = false;
    bool L4 = false;
    int LCount = 0;
    int LAmount = 0;
    bool levelComplete = false;

    void onCreate() override;
    void start() override;
    void update() override;

    void setStep1();
    void startLevelComplete();

private:
    Sequence levelCompleteSequence();
    void switchReaders() const;
    // False when a slot is missing: the rows are not judged this frame.
    bool judgeRows();
    bool& rowFlag(int row);

    std::array<bool, kRows> toggles_{};
    ComponentRef<Animation> cameraAnim_;
    ComponentRef<SpawnKit_3> spawnKit_;
};

} // namespace sq
