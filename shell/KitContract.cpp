/*
 * Builds the lists of named and tagged objects that level scenes must hold, each with the code
 * that needs it. kitContract starts a contract, while the two add functions extend the one they
 * are given and return it, so that calls can be chained.
 */
#include "shell/KitContract.h"

#include "platform/animation/scene/Animation.h"
#include "platform/ui/scene/Label.h"
#include "shell/InterstitialAd.h"
#include "shell/LevelController.h"
#include "shell/UI.h"

namespace sq {

// The advert's entry has an empty name because LevelController finds it by type, with
// findComponent, and not by an object's name.
SceneContract kitContract() {
    // The Interface template in every scene a level controller plays
    return SceneContract::playedBy<LevelController>("the shell's kit")
        .component<Label>("Level_num", "LevelController writes the level number")
        .tag("GameController", "LevelController finds the level's kit")
        .component<InterstitialAd>("", "LevelController loads the advert")
        .component<UI>("", "the level controllers open the lose panel, Buttons the settings");
}

SceneContract& addSpeechCloud(SceneContract& contract) {
    return contract.tag("Cloud", "LevelController removes the speech cloud")
        .component<Animation>("Cloud1", "LevelController blows the speech cloud away")
        .component<Animation>("Cloud2", "LevelController blows the speech cloud away");
}

SceneContract& addCustomerFaces(SceneContract& contract) {
    for (const char* face : {"FaceSpeak", "FaceAngry", "FaceNeutral", "FaceHappy"}) {
        contract.object(face, "Character shows the customer's faces");
    }
    return contract;
}

} // namespace sq
