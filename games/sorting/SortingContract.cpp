#include "games/sorting/SortingContract.h"

#include "games/sorting/Detergent_3.h"
#include "games/sorting/Logic_3.h"
#include "games/sorting/SpawnKit_3.h"
#include "games/sorting/Touch_3.h"
#include "platform/animation/scene/Animation.h"
#include "shell/KitContract.h"

namespace sq {

SceneContract sortingContract() {
    auto contract = SceneContract::playedBy<Logic_3>("sorting");

    // The level controller and its kit, the camera with the drag input, the slots' readers
    contract
        .taggedComponent<Logic_3>("GameController",
                                  "Tip_3, Touch_3 and Buttons_3 find the level controller by its tag")
        .taggedComponent<SpawnKit_3>("GameController",
                                     "Logic_3 makes the bottles, the praise and the pleased customer")
        .taggedComponent<Animation>("MainCamera", "Logic_3 moves the camera when play begins and at the end")
        .taggedComponent<Touch_3>("MainCamera", "Reader_3 tells the drag input where a bottle drops")
        .tag("Reader", "Logic_3 switches the drop readers on while a bottle is carried");

    // The customer who asks and the speech cloud, which the scene holds
    addSpeechCloud(contract);
    addCustomerFaces(contract);

    // The clips the code plays by name
    contract.clip("Start", "Logic_3 moves the camera when play begins")
        .clip("End", "Logic_3 turns the camera to the pleased customer")
        .clip("Hiden", "Buttons_3 hides the start button")
        .clip("CloudScaleOut", "LevelController shrinks the speech cloud when play begins")
        .asset(AssetKind::AnimationSet, "MikeStart", "Character shows the customer asking")
        .asset(AssetKind::AnimationSet, "MikeHappy", "Character cheers the pleased customer");

    // What the copies of the kit's templates hold, found once they are made
    contract.inKit<SpawnKit_3>("content")
        .taggedComponent<Detergent_3>("Detergent", "Touch_3 picks the bottles and Sensor_3 reads their kind")
        .tag("Tag", "Reader_3 sees the carried bottle come over its slot");
    addCustomerFaces(contract.inKit<SpawnKit_3>("character"));
    contract.inKit<SpawnKit_3>("tip").tag("Tip", "Tip_3 removes the hint once play has begun");
    return contract;
}

} // namespace sq
