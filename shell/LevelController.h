#pragma once
// The level ending that all seven level controllers share: the advert loaded 2 s into the level,
// the speech cloud's removal when play begins, and the three closing sequences that run side by
// side at success (final confetti, check mark, and the hand-over that counts the level, saves the
// record, shows the advert and loads the next mini-game).
//
// A Logic_N derives from this, passes its number, registers the operations and calls them:
//
//   class Logic_3 final : public LevelController {
//   public:
//       static constexpr int kLevel = 3;   // its row of the table below
//       Logic_3() : LevelController(kLevel) {}
//       static void describe(ClassBuilder<Logic_3>& c) {
//           describeLevelEnding(c);            // LoadAds, KillCloud, ConfettiFinal, Check, LoadNextLevel
//           c.field("step1", &Logic_3::step1); // its own fields and operations
//       }
//       void onCreate() override { Achievement::gameID = 3; }
//       void start() override {
//           loadAds();                         // the advert is loaded 2 s from now
//           ... layout from counter() ...
//       }
//       // when the first step begins:   killCloud();
//       // at the end of its completion sequence:   startClosingSequences();
//   };
//
// Level 1 registers DestroyCloud and DestroyCloudTip in place of KillCloud and overrides
// clearFailureState() to clear its static failure flags (gameOver1, gameOver2).
//
// The per-level values (seconds from startClosingSequences; world positions):
//   level  cloud clips A / B                               confetti  at                 check  next
//   1      DestroyCloud CloudScaleOut1 / CloudScaleOut2,   2         (0.07, 2.6, -3)    1.5    5
//          DestroyCloudTip CloudScaleOut / CloudScaleOut
//   2      CloudScaleOut / CloudScaleOut                   1.5       (0.05, 8.55, -5.6) 1      5
//   3      "                                               1         (0.7, 3.3, -4.5)   0.5    5
//   4      "                                               2         (7.1, 4.9, -2.2)   1.5    6
//   5      "                                               1.5       (-0.25, 2.4, 4)    1      5
//   6      "                                               1.5       (0, 3.8, -1.7)     1      5
//   7      "                                               2.5       (0, 1.43, 5.3)     2      6
//
// What it finds, when an operation runs (a missing one stops that operation, nothing else):
//   the speech cloud: objects named "Cloud1" and "Cloud2", each with an Animation holding its
//     clip, and the object tagged "Cloud" (its root) -- the kit's cloud template must keep these
//     names, tag and clips
//   the kit: the SpawnKit on the object tagged "GameController" (confetti[1], check)
//   the advert: the scene's single InterstitialAd; without one the hand-over still loads the
//     next scene
// The sequences belong to the controller's object and die with its scene.
#include "platform/core/Math.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"

#include <vector>

namespace sq {

class SpawnKit;

class LevelController : public Component {
public:
    // LEVEL is the controller's mini-game, 1 to 7 (its row of the table above).
    explicit LevelController(int level);

    // Achievement's counter of this mini-game (mg1 ... mg7).
    int& counter() const;
    // What every level does once its layout is made: the label "Level_num" reads "LEVEL <level>"
    // and the log gets "MG<n> = <counter>" (the counter as stored, even below 1).
    void announceLevel();

    // LoadAds: wait 2 s, then LoadAd on the scene's advert.
    void loadAds();
    // The cloud goes: Cloud1 plays clip A, Cloud2 clip B, the "Cloud" root is destroyed 0.5 s
    // later. Levels 2-7: killCloud (CloudScaleOut / CloudScaleOut). Level 1: destroyCloud when the
    // player presses start, destroyCloudTip when a detergent is chosen.
    void killCloud();
    void destroyCloud();
    void destroyCloudTip();
    // ConfettiFinal, Check and LoadNextLevel, started together in this order.
    void startClosingSequences();
    // Each of the three alone (what the operations of the same names start).
    void confettiFinal();
    void check();
    void loadNextLevel();

protected:
    // A copy of a kit template in this scene ("<Template>(Clone)"), at a world position and
    // rotation, under PARENT when given; empty when the reference is empty or the copy fails
    // (logged). The list form takes element INDEX and is empty outside the list. createInPlace puts
    // the copy where the template's own root says (TemplatePosition).
    SceneObject create(const TemplateRef& ref, Vec3 position, Quat rotation = kIdentity,
                       SceneObject parent = {});
    SceneObject create(const std::vector<TemplateRef>& list, int index, Vec3 position);
    SceneObject createInPlace(const TemplateRef& ref);

    // Registers the operations under their names: LoadAds, ConfettiFinal, Check, LoadNextLevel,
    // and KillCloud (levels 2-7) or DestroyCloud and DestroyCloudTip (level 1, T::kLevel == 1).
    template <class T> static void describeLevelEnding(ClassBuilder<T>& c);

    // Called by LoadNextLevel after its wait, before anything is counted. Level 1 clears its
    // failure flags here; the others have nothing to clear.
    virtual void clearFailureState() {}

private:
    struct Ending {
        float confettiWait;
        Vec3 confettiPosition;
        float checkWait;
        float nextLevelWait;
    };
    static const Ending& ending(int level);

    void removeCloud(const char* clipA, const char* clipB);
    SpawnKit* kit() const;
    Sequence loadAdsSequence();
    Sequence confettiFinalSequence();
    Sequence checkSequence();
    Sequence loadNextLevelSequence();

    const int level_;
};

template <class T> void LevelController::describeLevelEnding(ClassBuilder<T>& c) {
    c.operation("LoadAds", &LevelController::loadAds)
        .operation("ConfettiFinal", &LevelController::confettiFinal)
        .operation("Check", &LevelController::check)
        .operation("LoadNextLevel", &LevelController::loadNextLevel);
    if constexpr (T::kLevel == 1) {
        c.operation("DestroyCloud", &LevelController::destroyCloud)
            .operation("DestroyCloudTip", &LevelController::destroyCloudTip);
    } else {
        c.operation("KillCloud", &LevelController::killCloud);
    }
}

} // namespace sq
