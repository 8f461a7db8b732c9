/*
 * Lists, for each of the two washing levels, the objects, tags, clips and templates that the code
 * looks up by name, with the reason for each. sharedContract writes the entries both levels have,
 * typed by the level's own classes, and floorContract and mirrorContract add their tools and dirt
 * to what it returns. An inKit call moves the entries after it to one template of the kit, so the
 * order of calls decides where an entry belongs. The tool and clip names repeat those in the
 * level's SurfaceVariant values, and the two must change together.
 */
#include "games/surface_washing/SurfaceWashingContract.h"

#include "games/surface_washing/Content_2.h"
#include "games/surface_washing/Logic_2.h"
#include "games/surface_washing/Logic_6.h"
#include "games/surface_washing/Mirror_6.h"
#include "games/surface_washing/RayCastHit_2.h"
#include "games/surface_washing/RayCastHit_6.h"
#include "games/surface_washing/Sensor_2.h"
#include "games/surface_washing/Sensor_6.h"
#include "games/surface_washing/SpawnKit_2.h"
#include "games/surface_washing/SpawnKit_6.h"
#include "games/surface_washing/Tip_2.h"
#include "games/surface_washing/Tip_6.h"
#include "games/surface_washing/Trigger_6.h"
#include "platform/animation/scene/Animation.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "shell/KitContract.h"

namespace sq {

namespace {

// What both surfaces need of their scene: the controller's object, the camera and its clips, the
// foam and the sparkles, the asking customer and the speech cloud.
template <class Logic, class Kit, class Tip, class Mover> SceneContract sharedContract(const char* module) {
    // The four type arguments must come from the same level: Logic decides whose scene is
    // described, and the other three are expected in that scene.
    SceneContract contract = SceneContract::playedBy<Logic>(module);
    contract.taggedComponent<Logic>("GameController",
                                    "the tool mover, the sensors, the hint and the layout find "
                                    "the level controller by its tag");
    // The kit has to sit on the controller's own object, because the hint searches that one tagged
    // object for both of them.
    contract.taggedComponent<Kit>("GameController",
                                  "the level controller and the hint copy the kit's templates");
    contract.taggedComponent<Tip>("GameController", "the level controller starts the second hint");
    contract.component<Mover>("", "drags the tools");
    contract
        .taggedComponent<Animation>("MainCamera", "SurfaceLevel moves the camera when play begins and ends")
        .clip("CameraStart", "SurfaceLevel leans the camera in when play begins")
        .clip("CameraEnd", "SurfaceLevel pulls the camera back at the end")
        .taggedComponent<ParticleSystem>("Bubbles", "SurfaceLevel foams the surface through the hand-over")
        .component<ParticleSystem>("Twinkles", "SurfaceLevel sparkles the clean surface");

    // The customer who asks and the speech cloud, which the scene holds
    addSpeechCloud(contract);
    addCustomerFaces(contract);
    contract.clip("CloudScaleOut", "LevelController shrinks the speech cloud when play begins")
        .asset(AssetKind::AnimationSet, "MikeStart", "Character shows the customer asking");

    contract.inKit<Kit>("tip").tag("Tip", "the hint removes itself once its step has begun");
    // Leaves the tip template again, so that entries a caller adds next, such as the Mirror
    // object, are not taken as parts of the tip.
    contract.in("");
    return contract;
}

} // namespace

SceneContract floorContract() {
    auto contract = sharedContract<Logic_2, SpawnKit_2, Tip_2, RayCastHit_2>("surface_washing (floor)");
    // A template's name lacks the ending its copy gets: Soap here is Soap(Clone) in the scene,
    // which is the value of foamToolName.
    contract.templateAsset("Soap", "the tool mover finds the soap's copy as \"Soap(Clone)\"")
        .templateAsset("Shower", "the tool mover finds the shower's copy as \"Shower(Clone)\"")
        .clip("SoapAnim", "the tool mover scrubs the soap while it is dragged")
        .clip("SoapStop", "the tool mover rests the soap");
    // The animated part must be named as in the level's foamClips, or the mover has no object to
    // play SoapAnim and SoapStop on.
    contract.inKit<SpawnKit_2>("soap")
        .tag("Col", "the dirt sensors count the soap's collider")
        .component<Animation>("SoapModel3D", "the tool mover plays the soap's clips");
    contract.inKit<SpawnKit_2>("shower").tag("Col", "the dirt sensors count the shower's collider");
    // The layout component is listed for this level alone: its fixed thresholds are 0, so the
    // contact counts come from Content_2, while the mirror level has 11 and 12 fixed.
    contract.inKit<SpawnKit_2>("content")
        .component<Content_2>("", "the layout tells the controller the contacts each step needs")
        .component<Sensor_2>("", "the dirt sensors count the tools' contacts")
        .tag("Dirt", "SurfaceLevel clears the dirt left at the end");
    return contract;
}

SceneContract mirrorContract() {
    auto contract = sharedContract<Logic_6, SpawnKit_6, Tip_6, RayCastHit_6>("surface_washing (mirror)");
    contract.templateAsset("Spray", "the tool mover finds the spray's copy as \"Spray(Clone)\"")
        .templateAsset("Rag", "the tool mover finds the rag's copy as \"Rag(Clone)\"")
        .component<Mirror_6>("Mirror", "the mirror's camera follows the player's view")
        .clip("TriggerAnim", "the tool mover squeezes the spray's trigger while it is dragged")
        .clip("TriggerStop", "the tool mover lets the trigger go")
        .clip("RagAnim", "the tool mover wipes with the rag while it is dragged")
        .clip("RagStop", "the tool mover rests the rag");
    // Animation and Trigger_6 are required on the same object, since the clips' events call PlayFX
    // and StopFX there.
    contract.inKit<SpawnKit_6>("spray")
        .tag("Col", "the dirt sensors count the spray's mist")
        .component<Animation>("Trigger", "the tool mover plays the trigger's clips")
        .component<Trigger_6>("Trigger", "the trigger's clips play and stop the mist");
    contract.inKit<SpawnKit_6>("rag")
        .tag("Col", "the dirt sensors count the rag's collider")
        .component<Animation>("RagModel3D", "the tool mover plays the rag's clips");
    contract.inKit<SpawnKit_6>("wall")
        .component<Sensor_6>("", "the dirt sensors count the tools' contacts")
        .tag("Dirt", "SurfaceLevel clears the dirt left at the end");
    return contract;
}

} // namespace sq
