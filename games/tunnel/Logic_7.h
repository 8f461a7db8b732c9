#pragma once
// The tunnel run's level controller (content class "Logic_7", on the object tagged
// "GameController" beside SpawnKit_7 and Tip_7). The capsule stays put; the tunnel segments and the
// obstacle pieces slide towards it at `speed`, and the player turns "WORLD ROTATION" (which they
// hang under) to bring a piece's gap to the capsule. After `Amount` pieces have passed the counting
// box the end piece comes instead of more pieces; when it reaches the end-detecting box the run is
// won.
//
// Difficulty from the counter mg7 (a stored counter below 1 plays the first row):
//   mg7   speed  Amount  first piece
//   1     1.0    2       content 0-2
//   2     1.25   3       content 0-2
//   3     1.5    4       content 0-2
//   4     1.75   5       content 0-3
//   5+    2.0    6       content 0-3
//
// Fields (content keys; the step state the level's pieces read and write):
//   gameIsStarted  false  the first steering input came (Joystick_7); ends the hint
//   speed          0      sliding speed in units a second; set at start, 0 after a crash or on
//                         completion
//   poloCreated    false  the end piece has been made; the making box makes no more pieces
//   playerIsDead   false  the capsule crashed or was used up at the end piece (Player_7)
//   levelComplete  false  the end piece reached its mark
//   Count          0      obstacle pieces counted by the counting box
//   Amount         0      pieces to count before the end piece; set at start
// Private: the kit (found at start), `toggle` (the end piece was ordered), and the once-only flag of
// the completion.
//
// Hooks:
//   onCreate  gameID := 7.
//   start     LoadAds; the kit on "GameController"; speed and Amount from mg7; the first piece at
//             (0, 0, 6) with no rotation; the label "Level_num" reads "LEVEL <level>"; the log gets
//             "MG7 = <mg7>".
//   update    once Count >= Amount: SetStepPolo, once. (A count that jumps past Amount still
//             brings the end piece.)
//
// Operations: SetStepPolo (poloCreated; the end piece at (0, 0, 10)), and the level ending's
// LoadAds, KillCloud, ConfettiFinal, Check, LoadNextLevel (LevelController). The scene shows no
// speech cloud, so nothing binds KillCloud.
//
// The completion (levelCompleted) runs on the component of the box that saw the end piece arrive:
//   at once    levelComplete, speed 0
//   0.9 s      every "Tunnel" goes; Whoop starts (0.5 s later the praise popup at the origin and
//              confetti 0 at (0, 0.8, 3.6)); the burst 1 unit in front of the "Sensor"; "Dirt"
//              hidden; "Twinkles" plays; ConfettiFinal, Check, LoadNextLevel.
// A missing sensor, dirt or sparkles skips only its own line. Only the first arrival completes:
// beginCompletion() says yes once, so a second "Object" entry (or two in one step) neither repeats
// the ending nor counts the level twice.
#include "platform/scene/ComponentRef.h"
#include "shell/LevelController.h"

namespace sq {

class SpawnKit_7;

class Logic_7 final : public LevelController {
public:
    static constexpr int kLevel = 7;

    // One row of the difficulty table.
    struct Difficulty {
        float speed;
        int amount;
        int lastFirstPiece; // the first piece is drawn from content 0 to this
    };
    // The row of counter MG7; below 1 the first row, above 5 the last.
    static const Difficulty& difficulty(int mg7);

    Logic_7() : LevelController(kLevel) {}
    static void describe(ClassBuilder<Logic_7>& c);

    bool gameIsStarted = false;
    float speed = 0.0f;
    bool poloCreated = false;
    bool playerIsDead = false;
    bool levelComplete = false;
    int Count = 0;
    int Amount = 0;

    void onCreate() override;
    void start() override;
    void update() override;

    // SetStepPolo: the end piece is made; no more obstacle pieces after it.
    void setStepPolo();
    // True for the first caller only: that caller starts levelCompleted() on its own component.
    bool beginCompletion();
    // The completion sequence (above). Its steps run on this controller, which lives as long as
    // the scene, whichever component owns the sequence.
    Sequence levelCompleted();

    // The kit found at start; nullptr before or without one.
    SpawnKit_7* spawnKit() const { return spawnKit_.get(); }

private:
    Sequence whoop();

    ComponentRef<SpawnKit_7> spawnKit_;
    bool toggle_ = false;
    bool completionBegun_ = false;
};

} // namespace sq
