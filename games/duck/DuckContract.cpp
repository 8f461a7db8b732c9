#include "games/duck/DuckContract.h"

#include "games/duck/FollowPlayer_5.h"
#include "games/duck/Logic_5.h"
#include "games/duck/SpawnKit_5.h"
#include "games/duck/Tips_5.h"
#include "games/duck/Touch_5.h"
#include "platform/animation/scene/Animation.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "shell/KitContract.h"

namespace sq {

SceneContract duckContract() {
    auto contract = SceneContract::playedBy<Logic_5>("duck");

    // The level controller and its kit, which every part of the run finds by its tag
    contract
        .taggedComponent<Logic_5>("GameController",
                                  "Touch_5, Tips_5, FollowPlayer_5, Boat_5 and Finish_5 find "
                                  "the level controller by its tag")
        .taggedComponent<SpawnKit_5>("GameController", "Logic_5 lays out the course, Tips_5 shows the hint")
        .taggedComponent<Touch_5>("GameController",
                                  "Touch_5 swims the duck before the camera rig follows it");

    // The duck, the touch area and the camera
    contract.taggedComponent<Animation>("Player", "Touch_5 moves the duck, Finish_5 plays DuckFinish on it")
        .component<Animation>("Duck", "Touch_5 plays DuckGo and DuckIdle, Boat_5 plays DuckCrash")
        .component<ParticleSystem>("TailFX", "Touch_5 plays the duck's tail while it swims")
        .tag("Touch", "Touch_5 swims the duck while a press on the touch area is held")
        .tag("MainCamera", "Touch_5 casts its rays from the main camera")
        .component<FollowPlayer_5>("CameraRig", "FollowPlayer_5 moves the camera rig");

    // The speech cloud and the customer of the scene file
    addSpeechCloud(contract);
    addCustomerFaces(contract);
    contract.asset(AssetKind::AnimationSet, "MikeStart", "Character sets the asking customer moving");

    // The clips the code plays by name
    contract.clip("DuckGo", "Touch_5 plays it while the duck swims")
        .clip("DuckIdle", "Touch_5 plays it while the duck waits")
        .clip("DuckCrash", "Boat_5 plays it when a boat reaches the duck")
        .clip("DuckFinish", "Finish_5 plays it when the duck reaches the finish")
        .clip("BoatCrash", "Boat_5 plays it on a boat going towards +x")
        .clip("BoatCrashReverse", "Boat_5 plays it on a boat coming back")
        .clip("CloudScaleOut", "LevelController shrinks the speech cloud");

    // What the copies of the kit's templates hold, found once they are made
    contract.inKit<SpawnKit_5>("tip").tag("Tip", "Tips_5 removes the hint when play begins");
    return contract;
}

} // namespace sq
