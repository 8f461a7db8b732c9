/*
 * Builds the list of what the washing machine level looks up by string: tagged objects, named
 * components, clips, assets and the parts of the kit's templates. Each entry carries a note
 * telling which code relies on it and for what. Scene objects come first, then clips and assets,
 * then template contents, which the level's code can find only after the templates are copied. The
 * strings must stay equal to those in the code, so renaming a bottle means changing it here and in
 * RayCastHit_1.
 */
#include "games/washing_machine/WashingMachineContract.h"

#include "games/washing_machine/Logic_1.h"
#include "games/washing_machine/SpawnKit_1.h"
#include "games/washing_machine/Tip_1.h"
#include "platform/animation/scene/Animation.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "shell/Character.h"
#include "shell/KitContract.h"

namespace sq {

SceneContract washingMachineContract() {
    // The calls below add to this one object; their results are dropped and contract itself is
    // returned at the end.
    auto contract = SceneContract::playedBy<Logic_1>("washing_machine");

    // The level controller and its kit, which every part of the mini-game finds by its tag
    contract
        .taggedComponent<Logic_1>("GameController", "Tip_1, Basket_1, Buttons_1, Content_1, RayCastHit_1 and "
                                                    "Spinner_1 find the level controller by its tag")
        .taggedComponent<SpawnKit_1>("GameController",
                                     "Logic_1 makes the customer, the laundry and the hints")
        .taggedComponent<Tip_1>("GameController", "Logic_1 shows the detergent and dial hints");

    // The machine, the camera and the particles of the scene file
    contract.taggedComponent<Animation>("MainCamera", "Logic_1 moves the camera through the steps")
        .taggedComponent<Animation>("Machine", "Logic_1 turns and shakes the machine")
        .component<Animation>("Porthole", "Logic_1 opens and closes the door")
        .component<Animation>("Container", "Logic_1 opens and closes the detergent drawer")
        .component<Animation>("Glass", "Logic_1 fades the door's glass")
        .component<Animation>("Volume", "RayCastHit_1 fills the drawer while detergent pours")
        .object("Spinner", "Logic_1 puts the laundry in the drum")
        .object("TapToStart", "Logic_1 hides the start button on a retry")
        .component<ParticleSystem>("Bubbles", "Logic_1 foams the wash")
        .component<ParticleSystem>("BubblesCircle", "Logic_1 foams the wash")
        .component<ParticleSystem>("BubblesInside", "Logic_1 foams the drum at the end and over-washing")
        .component<ParticleSystem>("Pourout", "Logic_1 spills foam when over-washing")
        .component<ParticleSystem>("Puddle", "Logic_1 spills foam when over-washing");

    // The clips the code plays by name
    for (const char* clip : {"Step1", "Step1_B", "Step2", "Step2_B", "StepEnd1", "StepEnd2"}) {
        // The six camera clips share one reason, so a new camera clip only needs its name in the
        // list above.
        contract.clip(clip, "Logic_1 moves the camera");
    }
    // Some names serve twice: RayCastHit_1 plays "Detergent2" on the object "Detergent2" and
    // "Volume" on "Volume". Such a name stands here as a clip and elsewhere as an object, and both
    // entries must change together.
    contract.clip("Rotation", "Logic_1 turns the machine")
        .clip("Rotation_B", "Logic_1 turns the machine on a retry")
        .clip("PortholeOpen", "Logic_1 opens the door at the end")
        .clip("PortholeOpenClose", "Logic_1 opens the door for the laundry")
        .clip("ContainerOpen", "Logic_1 opens the detergent drawer")
        .clip("ContainerClose", "Logic_1 closes the detergent drawer")
        .clip("GlassFadeIn", "Logic_1 shows the door's glass")
        .clip("GlassFadeOut", "Logic_1 clears the door's glass for the wash")
        .clip("GlassFadeOut_B", "Logic_1 clears the door's glass on a retry")
        .clip("FadeIn_B", "Logic_1 shows the wash mask on a retry")
        .clip("FadeOut", "Logic_1 fades the wash mask out")
        .clip("Slide", "Logic_1 slides the basket to the machine")
        .clip("WaterOut", "Logic_1 drains the water")
        .clip("Hiden", "Buttons_1 hides the start button")
        .clip("Volume", "RayCastHit_1 fills the drawer")
        .clip("Detergent1", "RayCastHit_1 tips the first bottle")
        .clip("Detergent2", "RayCastHit_1 tips the second bottle")
        .clip("Detergent3", "RayCastHit_1 tips the third bottle");

    // The speech cloud and the customer's moves
    contract.clip("CloudScaleOut", "LevelController shrinks the speech cloud")
        .clip("CloudScaleOut1", "LevelController blows the speech bubble away")
        .clip("CloudScaleOut2", "LevelController blows the speech puffs away")
        .asset(AssetKind::AnimationSet, "MikeStart", "Character walks the customer in")
        .asset(AssetKind::AnimationSet, "MikeHappy", "Character cheers the customer")
        .asset(AssetKind::AnimationSet, "MikeEnd", "Character shows the customer at the level's end")
        .templateAsset("Table", "Logic_1 slides the table's copy \"Table(Clone)\" away");

    // What the copies of the kit's templates hold, found once they are made
    contract.inKit<SpawnKit_1>("character")
        .tag("Hand", "Logic_1 puts the basket in the customer's hand")
        .taggedComponent<Character>("Character", "Buttons_1 sends the customer off at the start");
    // This helper takes the whole contract, while the speech cloud's helper takes just the kit's
    // "cloud" entry.
    addCustomerFaces(contract);
    addSpeechCloud(contract.inKit<SpawnKit_1>("cloud"));
    contract.inKit<SpawnKit_1>("basket").taggedComponent<Animation>(
        "Basket", "Logic_1 slides the basket to the machine");
    // The key is the field name that SpawnKit_1 describes, written the same way for a list such as
    // content as for a single template such as basket.
    contract.inKit<SpawnKit_1>("content").tag("Content", "Logic_1 swaps the laundry in the drum");
    // chooseBottle skips a bottle's clip or liquid when the component is not found and still
    // counts the choice, so a wrong name would show in play only as a bottle that does not tip or
    // pour.
    contract.inKit<SpawnKit_1>("table")
        .component<Animation>("Detergent1", "RayCastHit_1 tips the first bottle and Logic_1 puts it back")
        .component<Animation>("Detergent2", "RayCastHit_1 tips the second bottle and Logic_1 puts it back")
        .component<Animation>("Detergent3", "RayCastHit_1 tips the third bottle and Logic_1 puts it back")
        .component<ParticleSystem>("Liquid1", "RayCastHit_1 pours the first detergent")
        .component<ParticleSystem>("Liquid2", "RayCastHit_1 pours the second detergent")
        .component<ParticleSystem>("Liquid3", "RayCastHit_1 pours the third detergent");
    contract.inKit<SpawnKit_1>("mask")
        .tag("Mask", "Logic_1 removes the wash mask")
        .component<Animation>("Mask1", "Logic_1 fades the wash mask")
        .component<Animation>("Mask2", "Logic_1 fades the wash mask");
    // holdDial compares this tag with the object the pointer's ray hits, so the tag belongs on the
    // object with the collider.
    contract.inKit<SpawnKit_1>("touch").tag("Touch", "RayCastHit_1 turns the dial where it is touched");
    contract.inKit<SpawnKit_1>("water").taggedComponent<Animation>("Water", "Logic_1 drains the water");
    // Spinner_1::rotate finds "WashUI" by name on each turning frame while the wash level is below
    // 1 and adds 0.284 degrees, about 62.5 degrees over the 220 frames of a full wash.
    contract.inKit<SpawnKit_1>("ui")
        .tag("UI", "Logic_1 shrinks the wash gauge away")
        .object("WashUI", "Spinner_1 moves the wash gauge's needle");
    // All three hints share this tag, since Tip_1 keeps track of which were shown by index and
    // uses the tag just to find the copy to destroy.
    contract.inKit<SpawnKit_1>("tip").tag("Tip", "Tip_1 removes the hint hand once its step is done");
    return contract;
}

} // namespace sq
