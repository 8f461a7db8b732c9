#pragma once
// The level controller that the two surface-washing levels share (Logic_2 on the tiled floor,
// Logic_6 on the mirror derive from it and make their own surface at start). Two steps over the
// same dirt sensors: the foam step with the first tool, then, after a 1.5 s hand-over, the wash
// step with the second; the level cannot be lost.
//
// Fields (content keys; the flags are the step state the tool mover, sensors and hint share):
//   gameIsStarted1  false  the first touch on a collider started the foam step (ends hint 1)
//   gameIsStarted2  false  the wash tool was first moved (ends hint 2)
//   Count           0      sensor contacts of the running step (the sensors add to it)
//   Amount          0      contacts each step needs on the tiled floor (its layout's Content_2
//                          sets it); the mirror's steps need fixed numbers instead
//   step1, step2    false  the foam step / the wash step runs; never both, neither for the 1.5 s
//                          between them
//   levelComplete   false  the completion sequence has begun; never cleared
// Private: the kit (SurfaceKit) and the hint (SurfaceTip) on "GameController", found at start.
//
// Hooks:
//   onCreate  gameID := the level's number.
//   update    progress check: while step1 and Count has reached the foam threshold, SetStep2
//             begins and Count := 0; then while step2 and Count has reached the wash threshold,
//             LevelComplete begins and Count := 0. A threshold of 0 or less (a layout that has not
//             started yet, or one without contacts) ends no step.
// Operations (content may bind them):
//   SetStep1       the foam step begins: step1, camera "CameraStart", KillCloud (called by the
//                  tool mover on the first touch that hits a collider)
//   and the level ending's LoadAds, KillCloud, ConfettiFinal, Check, LoadNextLevel.
// Sequences, on this object:
//   SetStep2       step1 off; every "Bubbles" plays; the foam tool shrinks to nothing in 0.5 s
//                  (easeInCirc) and stays; praise popup and confetti; the wash tool is made at its
//                  place, put at its entry x at once and slides back after 1 s, in 1 s
//                  (easeOutQuint); the hint's CreateTip2; 1.5 s later step2
//   LevelComplete  step2 off, levelComplete; every "Bubbles" stops and finishes six times as fast;
//                  every "Dirt" deactivated; "Twinkles" plays; the wash tool moves to its leaving x
//                  in 0.4 s (easeInQuad) and goes 2 s later; in the next frame camera "CameraEnd"
//                  and the level ending's closing sequences
// Finds by tag "GameController", "MainCamera", "Bubbles", "Dirt"; by name "Level_num" (a Label),
// "Twinkles" (a ParticleSystem) and the tools' copies. A missing one stops the step that needed it.
#include "games/surface_washing/SurfaceVariant.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRef.h"
#include "shell/LevelController.h"

#include <vector>

namespace sq {

class SurfaceKit;
class SurfaceTip;

class SurfaceLevel : public LevelController {
public:
    bool gameIsStarted1 = false;
    bool gameIsStarted2 = false;
    int Count = 0;
    int Amount = 0;
    bool step1 = false;
    bool step2 = false;
    bool levelComplete = false;

    const SurfaceVariant& variant() const { return variant_; }

    void onCreate() override;
    void update() override;

    void setStep1();

protected:
    explicit SurfaceLevel(const SurfaceVariant& variant);

    template <class T> static void describeSurfaceLevel(ClassBuilder<T>& c) {
        describeLevelEnding(c);
        c.template field<bool>("gameIsStarted1", &SurfaceLevel::gameIsStarted1)
            .template field<bool>("gameIsStarted2", &SurfaceLevel::gameIsStarted2)
            .template field<int>("Count", &SurfaceLevel::Count)
            .template field<int>("Amount", &SurfaceLevel::Amount)
            .template field<bool>("step1", &SurfaceLevel::step1)
            .template field<bool>("step2", &SurfaceLevel::step2)
            .template field<bool>("levelComplete", &SurfaceLevel::levelComplete)
            .operation("SetStep1", &SurfaceLevel::setStep1);
    }

    // Contacts that end each step.
    virtual int foamThreshold() const = 0;
    virtual int washThreshold() const = 0;

    // What every level's start shares: LoadAds, then the kit and the hint found.
    void startLevel();
    // The foam tool at its place, with no rotation.
    void createFoamTool();
    // A copy of element INDEX of the kit's LIST at AT with no rotation. A missing element (outside
    // the list, or null) is logged naming LIST_NAME and makes nothing.
    SceneObject createFromList(const std::vector<TemplateRef>& list, int index, Vec3 at,
                               const char* listName);

    const SurfaceKit* kit() const { return spawnKit_.get(); }

private:
    Sequence setStep2Sequence();
    Sequence levelCompleteSequence();
    void whoop();
    void playCamera(const char* clip);

    const SurfaceVariant& variant_;
    ComponentRef<SurfaceKit> spawnKit_;
    ComponentRef<SurfaceTip> tip_;
};

} // namespace sq
