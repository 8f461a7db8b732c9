#pragma once
// The washing machine's level controller (content class "Logic_1", on the object tagged
// "GameController" beside SpawnKit_1 and Tip_1). It owns the order of the three steps (start, the
// detergent, the wash), judges the detergent, runs the success and failure sequences and decides
// where an attempt begins: a failed attempt is carried into the next load of the scene by the
// class-wide failure flags, and the new attempt opens at the step that failed, with the same
// wanted detergent.
//
// Fields (content keys; the flags are the step state the level's pieces read and write):
//   gameIsStarted1  false  the start button was pressed (or a retry start); ends hint 1
//   gameIsStarted2  false  a bottle was chosen (RayCastHit_1); ends hint 2
//   gameIsStarted3  false  the dial turned 0.6 s in one hold (RayCastHit_1); ends hint 3
//   step1           false  the detergent step runs
//   step2           false  the wash step runs (stays set after an over-wash); the dial answers
//                          only while it is set
//   levelComplete   false  the wash succeeded; Content_1 sparkles 1.5 s later
//   pouroutBool     false  an over-wash happened: the machine trembles every frame
//   liquidBool      false  the chosen detergent pours: a light pulse every frame
//   waterMat        none   the water's material (a "water" material: "_GradientNoise" and
//                          "_WaveSpeed" are driven by the dial)
//   bubbles, bubblesCircle, bubblesInside, pourout, puddle   the ParticleSystems on the objects
//                          named "Bubbles", "BubblesCircle", "BubblesInside", "Pourout", "Puddle";
//                          whatever the scene sets is replaced by those at start
// Private: waitStep1 (1.5 s, 0 on a retry after a wrong detergent), waitStep2 (2 s, 0 on a retry
// after an over-wash), the kit, Tip_1 and the animation players found at start.
//
// Class-wide fields (StaticFields "Logic_1.<name>"; 0 / false at process start, kept across
// scene loads, never saved):
//   gameVar     the wanted detergent, 1-3, drawn at a fresh attempt
//   detergenID  the detergent the player chose, 1-3 (RayCastHit_1)
//   gameOver1   the last attempt failed on a wrong detergent   } at most one is set; the level
//   gameOver2   the last attempt failed on an over-wash        } ending clears both
//   contentNum  the laundry's element of the kit's `content` (Basket_1, SwitchContent)
//
// Hooks:
//   onCreate  Spinner_1::Reset (the dial starts from zero in every attempt); gameID := 1.
//   start     LoadAds; finds the kit, Tip_1 (on "GameController"), the five particle systems and the
//             animation players (tags "MainCamera", "Machine"; names "Porthole", "Container",
//             "Glass"); then one of
//               fresh (no flag): gameVar drawn; customer mg1 (1-3, then drawn) at the origin with
//                 `start` set; the speech cloud; the basket in the hand (tag "Hand") at local
//                 (-0.38, -0.7, -0.165), turned (18, 300, 272)
//               after a wrong detergent: "TapToStart" deactivated, camera "Step1_B", machine
//                 "Rotation_B", SetStep1 at once, the laundry put in the drum
//               after an over-wash: the same with "Step2_B", SetStep2 at once, the laundry, the
//                 mask ("FadeIn_B" on "Mask1"/"Mask2") and the glass faded ("GlassFadeOut_B")
//             and the label "Level_num" reads "LEVEL <level>", the log gets "MG1 = <mg1>".
//   update    the tremble (a position shake 0.02 / 0.02 over 0.2 s, asked every frame) while
//             pouroutBool; a light pulse while liquidBool.
//
// Operations (content may bind them; the sequences run on this object, which lives through the
// whole attempt, whoever starts them -- the start button and the dial's pieces go away while
// they run):
//   SetStep1       wait waitStep1; step1; camera "Step1" and machine "Rotation" (fresh only);
//                  drawer "ContainerOpen"; the table and the hint cloud; Tip_1 CreateTip2
//   SetStep2       wait waitStep2; unless after an over-wash: the table "Table(Clone)" slides to
//                  x = -3 and goes 2 s later, the kill-particles object, camera "Step2", drawer
//                  "ContainerClose", glass "GlassFadeOut", the mask; then step1 off, step2 on,
//                  liquidBool off; the touch area, water, fix and gauge; Tip_1 CreateTip3; bubbles
//   SlideBasket    the basket (tag "Basket") leaves the hand and plays "Slide"; porthole
//                  "PortholeOpenClose"
//   SwitchContent  the laundry (tag "Content") goes; element contentNum (mg1 up to 18) of the kit's
//                  `content` is put in the drum ("Spinner", 0.5 below it, turned 180 about y)
//   CheckVariable  detergenID == gameVar: WhoopCool and SetStep2, else WhoopWrong and GameOver1
//   GameOver1      wrong detergent: flag; 2 s later the lose panel, the bottle back upright
//   GameOver2      over-wash: flag; touch area and gauge gone, tremble, foam out; 2 s later the
//                  lose panel
//   LevelComplete  success: the glow ring under the "Touch" object ("Glow") goes out, praise, water out; 1 s
//   later the gauge goes, porthole and glass open
//                  and the level ending's closing sequences start
//   and the level ending's LoadAds, DestroyCloud, DestroyCloudTip, ConfettiFinal, Check,
//   LoadNextLevel (LevelController).
// A missing object, component or template stops the step that needed it; the rest of the
// sequence goes on.
#include "platform/scene/ComponentRef.h"
#include "shell/LevelController.h"

namespace sq {

class Animation;
class Material;
class ParticleSystem;
class SpawnKit_1;
class Tip_1;

class Logic_1 final : public LevelController {
public:
    static constexpr int kLevel = 1;

    Logic_1() : LevelController(kLevel) {}
    static void describe(ClassBuilder<Logic_1>& c);
    // Registers the class-wide fields with StaticFields (once per process).
    static void registerStaticFields();

    bool gameIsStarted1 = false;
    bool gameIsStarted2 = false;
    bool gameIsStarted3 = false;
    bool step1 = false;
    bool step2 = false;
    bool levelComplete = false;
    bool pouroutBool = false;
    bool liquidBool = false;
    MaterialRef waterMat;
    ComponentRef<ParticleSystem> bubbles;
    ComponentRef<ParticleSystem> bubblesCircle;
    ComponentRef<ParticleSystem> bubblesInside;
    ComponentRef<ParticleSystem> pourout;
    ComponentRef<ParticleSystem> puddle;

    static inline int gameVar = 0;
    static inline int detergenID = 0;
    static inline bool gameOver1 = false;
    static inline bool gameOver2 = false;
    static inline int contentNum = 0;

    void onCreate() override;
    void start() override;
    void update() override;

    // The operations of the same names; the sequences start on this object.
    void setStep1();
    void setStep2();
    void startGameOver1();
    void startGameOver2();
    void startLevelComplete();
    void slideBasket();
    void switchContent();
    void checkVariable();

    // The water material of waterMat (resolved at start); nullptr without one.
    Material* waterMaterial() const { return water_; }

protected:
    void clearFailureState() override;

private:
    Sequence setStep1Sequence();
    Sequence setStep2Sequence();
    Sequence gameOver1Sequence();
    Sequence gameOver2Sequence();
    Sequence levelCompleteSequence();
    Sequence whoopCool();
    Sequence whoopWrong();
    void whoopAwesome();
    void killWashUI();
    void findSceneParts();
    void freshStart();
    void retryAfterWrongDetergent();
    void retryAfterOverWash();
    void putBottleBack();
    void showLosePanel();

    float waitStep1_ = 1.5f;
    float waitStep2_ = 2.0f;
    ComponentRef<SpawnKit_1> spawnKit_;
    ComponentRef<Tip_1> tip_;
    ComponentRef<Animation> cameraAnim_;
    ComponentRef<Animation> machineAnim_;
    ComponentRef<Animation> portholeAnim_;
    ComponentRef<Animation> containerAnim_;
    ComponentRef<Animation> glassAnim_;
    Material* water_ = nullptr;
};

} // namespace sq
