#include "games/pipe/PipeContract.h"

#include "games/pipe/Logic_4.h"
#include "games/pipe/Pipe_4.h"
#include "games/pipe/SpawnKit_4.h"
#include "platform/animation/scene/Animation.h"
#include "shell/KitContract.h"

namespace sq {

SceneContract pipeContract() {
    auto contract = SceneContract::playedBy<Logic_4>("pipe");

    // The level controller and its kit, and the camera
    contract
        .taggedComponent<Logic_4>("GameController",
                                  "Tip_4, Touch_4 and Pipe_4 find the level controller by its tag")
        .taggedComponent<SpawnKit_4>("GameController", "Logic_4 makes the pipe layout and the praise")
        .taggedComponent<Animation>("MainCamera", "Logic_4 turns the camera to the shower at the end");

    // The customer who asks and the speech cloud, which the scene holds
    addSpeechCloud(contract);
    addCustomerFaces(contract);

    // The clips the code plays by name
    contract.clip("End", "Logic_4 turns the camera to the shower")
        .clip("CloudScaleOut", "LevelController shrinks the speech cloud at the first tap")
        .asset(AssetKind::AnimationSet, "MikeStart", "Character shows the customer asking");

    // What the copies of the kit's templates hold, found once they are made
    contract.inKit<SpawnKit_4>("content")
        .component<Pipe_4>("", "Touch_4 turns the pieces and each Pipe_4 counts itself in Logic_4's Count")
        .tag("Pipe", "Logic_4 makes the mended pipes tremble");
    contract.inKit<SpawnKit_4>("tip").tag("Tip", "Tip_4 removes the hint once play has begun");
    return contract;
}

} // namespace sq
