/*
 * Runs one attempt as a chain of timed sequences. The failure flags pick the entry point in start;
 * setStep1 opens the detergent step, checkVariable branches to setStep2 or to the first failure,
 * and the wash ends in startLevelComplete or startGameOver2. The bool members are the step state
 * shared with other components, while the static fields carry the outcome into the next scene
 * load. findSceneParts has to run before any entry point, because they all use the kit and
 * animation references it fills.
 */
#include "games/washing_machine/Logic_1.h"

#include "games/washing_machine/SpawnKit_1.h"
#include "games/washing_machine/Spinner_1.h"
#include "games/washing_machine/Tip_1.h"
#include "platform/animation/scene/Animation.h"
#include "platform/core/Euler.h"
#include "platform/core/Random.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/render/scene/Materials.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "shell/Achievement.h"
#include "shell/Character.h"
#include "shell/KitList.h"
#include "shell/LayoutPick.h"
#include "shell/RegisterStatic.h"
#include "shell/ScenePlay.h"
#include "shell/UI.h"

#include <array>
#include <string>

namespace sq {

namespace {

// The basket in the customer's hand.
const Vec3 kBasketInHand{-0.38f, -0.7f, -0.165f};
const Vec3 kBasketTurnInHand{18.0f, 300.0f, 272.0f};
// The laundry sits half a unit below the drum's centre, turned to face the porthole.
const Vec3 kLaundryBelowDrum{0.0f, -0.5f, 0.0f};
const Vec3 kLaundryTurn{0.0f, 180.0f, 0.0f};
// Where the praise confetti bursts: after the right detergent, and at success.
const Vec3 kCoolConfetti{-0.23f, 2.84f, -5.0f};
const Vec3 kAwesomeConfetti{0.0f, 1.7f, -1.6f};
// The table slides off to the left when the wash begins.
constexpr float kTableOffX = -3.0f;
constexpr float kTableSlideTime = 0.5f;
constexpr float kTableLife = 2.0f;
// A wrongly chosen bottle goes back to its place on the table, upright.
constexpr std::array<float, 3> kBottleRestX{-0.4f, 0.0f, 0.4f};
constexpr float kBottleRestY = 0.55f;
constexpr float kBottleReturnTime = 0.5f;
// The tremble after an over-wash, asked every frame (the tween rule keeps one running).
const Vec3 kTremble{0.02f, 0.02f, 0.0f};
constexpr float kTrembleTime = 0.2f;
// The gauge shrinks away, the masks fade out.
constexpr float kGaugeLife = 0.2f;
constexpr float kGaugeShrinkTime = 0.15f;
constexpr float kMaskLife = 2.0f;
// Waits of the sequences.
constexpr float kLosePanelWait = 2.0f;
constexpr float kCoolWait = 1.0f;
constexpr float kWrongWait = 0.5f;
constexpr float kCompleteWait = 1.0f;
constexpr int kLaundryKinds = 18;
constexpr int kCustomers = 3;

} // namespace

void Logic_1::describe(ClassBuilder<Logic_1>& c) {
    describeLevelEnding(c);
    c.field("gameIsStarted1", &Logic_1::gameIsStarted1)
        .field("gameIsStarted2", &Logic_1::gameIsStarted2)
        .field("gameIsStarted3", &Logic_1::gameIsStarted3)
        .field("step1", &Logic_1::step1)
        .field("step2", &Logic_1::step2)
        .field("levelComplete", &Logic_1::levelComplete)
        .field("pouroutBool", &Logic_1::pouroutBool)
        .field("liquidBool", &Logic_1::liquidBool)
        .field("waterMat", &Logic_1::waterMat)
        .field("bubbles", &Logic_1::bubbles)
        .field("bubblesCircle", &Logic_1::bubblesCircle)
        .field("bubblesInside", &Logic_1::bubblesInside)
        .field("pourout", &Logic_1::pourout)
        .field("puddle", &Logic_1::puddle)
        .operation("SetStep1", &Logic_1::setStep1)
        .operation("SetStep2", &Logic_1::setStep2)
        .operation("SlideBasket", &Logic_1::slideBasket)
        .operation("SwitchContent", &Logic_1::switchContent)
        .operation("CheckVariable", &Logic_1::checkVariable)
        .operation("GameOver1", &Logic_1::startGameOver1)
        .operation("GameOver2", &Logic_1::startGameOver2)
        .operation("LevelComplete", &Logic_1::startLevelComplete);
}

void Logic_1::registerStaticFields() {
    registerStatic("Logic_1", "gameVar", gameVar, 0);
    registerStatic("Logic_1", "detergenID", detergenID, 0);
    registerStatic("Logic_1", "gameOver1", gameOver1, false);
    registerStatic("Logic_1", "gameOver2", gameOver2, false);
    registerStatic("Logic_1", "contentNum", contentNum, 0);
}

void Logic_1::onCreate() {
    Spinner_1::reset();
    Achievement::gameID = kLevel;
}

// With both flags down, the next start takes the freshStart branch and draws a new gameVar.
void Logic_1::clearFailureState() {
    gameOver1 = false;
    gameOver2 = false;
}

// --- Start ---

void Logic_1::start() {
    loadAds();
    findSceneParts();

    // The flags are read here but left set, because the step sequences test them again to skip
    // work that a retry has already behind it.
    if (gameOver1) {
        retryAfterWrongDetergent();
    } else if (gameOver2) {
        retryAfterOverWash();
    } else {
        freshStart();
    }

    announceLevel();
}

void Logic_1::findSceneParts() {
    const SceneObject controller = scene().findWithTag("GameController");
    spawnKit_ = controller.getComponent<SpawnKit_1>();
    tip_ = controller.getComponent<Tip_1>();

    bubbles = scene().findByName("Bubbles").getComponent<ParticleSystem>();
    bubblesCircle = scene().findByName("BubblesCircle").getComponent<ParticleSystem>();
    bubblesInside = scene().findByName("BubblesInside").getComponent<ParticleSystem>();
    pourout = scene().findByName("Pourout").getComponent<ParticleSystem>();
    puddle = scene().findByName("Puddle").getComponent<ParticleSystem>();

    cameraAnim_ = scene().findWithTag("MainCamera").getComponent<Animation>();
    machineAnim_ = scene().findWithTag("Machine").getComponent<Animation>();
    portholeAnim_ = scene().findByName("Porthole").getComponent<Animation>();
    containerAnim_ = scene().findByName("Container").getComponent<Animation>();
    glassAnim_ = scene().findByName("Glass").getComponent<Animation>();

    Materials* materials = engine().facility<Materials>();
    // Stays null without a materials facility or a material name, and waterMaterial() passes that
    // null on, so its callers have to check.
    water_ = materials != nullptr && !waterMat.empty() ? materials->get(waterMat.name) : nullptr;
}

void Logic_1::freshStart() {
    // Drawn before the kit check, so a wanted detergent exists even if nothing can be created. The
    // retry paths never draw, which is how they keep the earlier value.
    gameVar = Random::global().range(1, 3);
    const SpawnKit_1* kit = spawnKit_.get();
    if (kit == nullptr) {
        return;
    }

    // Customers 1, 2 and 3 on the first three plays, then one drawn at random
    const int customer = layoutFromCounter(Achievement::mg1, kCustomers, 1, kCustomers);
    if (Character* character = create(kit->character, customer, Vec3(0.0f)).getComponent<Character>()) {
        character->startFlag = true;
    }

    create(kit->cloud, Vec3(0.0f));

    // The basket waits in the customer's hand until the start button is pressed
    const SceneObject hand = scene().findWithTag("Hand");
    if (!hand) {
        return;
    }
    SceneObject basket = create(kit->basket, object().position());
    // The local pose is set after parenting, so both constants are measured from the hand and
    // replace the world position used at creation.
    basket.setParent(hand);
    basket.setLocalPosition(kBasketInHand);
    basket.setLocalRotation(quatFromEuler(kBasketTurnInHand));
}

void Logic_1::retryAfterWrongDetergent() {
    scene().findByName("TapToStart").setActive(false);
    gameIsStarted1 = true;
    play(cameraAnim_, "Step1_B");
    play(machineAnim_, "Rotation_B");
    // Has to be zeroed before setStep1, whose sequence reads it for its wait. That sequence then
    // finds gameOver1 still set and leaves the "_B" clips started here alone, where a fresh
    // attempt would play "Step1" and "Rotation".
    waitStep1_ = 0.0f;
    setStep1();
    switchContent();
}

void Logic_1::retryAfterOverWash() {
    scene().findByName("TapToStart").setActive(false);
    gameIsStarted1 = true;
    play(cameraAnim_, "Step2_B");
    play(machineAnim_, "Rotation_B");
    waitStep2_ = 0.0f;
    setStep2();
    switchContent();
    // setStep2Sequence creates no mask while gameOver2 is set, so it is made here, ahead of the
    // two fade-in calls that look up its parts by name.
    if (const SpawnKit_1* kit = spawnKit_.get()) {
        create(kit->mask, Vec3(0.0f));
    }
    playOn(scene(), "Mask1", "FadeIn_B");
    playOn(scene(), "Mask2", "FadeIn_B");
    play(glassAnim_, "GlassFadeOut_B");
}

// --- Each frame ---

void Logic_1::update() {
    // gameOver2Sequence raises this flag and nothing in this class lowers it, so the tremble goes
    // on behind the lose panel.
    if (pouroutBool) {
        if (Tweens* tweens = engine().facility<Tweens>()) {
            tweens->shakePosition(scene().findWithTag("Machine"), kTremble, kTrembleTime);
        }
    }
    // Lowered by setStep2Sequence after a right choice and by gameOver1Sequence after a wrong one;
    // a path that missed both would keep the device pulsing.
    if (liquidBool) {
        if (Haptics* haptics = engine().facility<Haptics>()) {
            haptics->light();
        }
    }
}

// --- The basket and the laundry ---

void Logic_1::slideBasket() {
    SceneObject basket = scene().findWithTag("Basket");
    if (basket) {
        // The empty parent detaches the basket, so the slide no longer follows the hand of the
        // departing customer.
        basket.setParent({});
        if (Animation* animation = basket.getComponent<Animation>()) {
            animation->play("Slide");
        }
    }
    play(portholeAnim_, "PortholeOpenClose");
}

void Logic_1::switchContent() {
    // The old laundry goes before the checks below, so a missing kit, drum or template leaves the
    // drum empty.
    scene().destroy(scene().findWithTag("Content"));
    // Up to 18 the play counter decides: mg1 = 7 gives element 7. From 19 on contentNum keeps the
    // value it already holds, which as a static field survives the scene load, so a retry does not
    // draw again here.
    if (Achievement::mg1 <= kLaundryKinds) {
        contentNum = layoutFromCounter(Achievement::mg1, kLaundryKinds, 1, kLaundryKinds);
    }

    const SpawnKit_1* kit = spawnKit_.get();
    const SceneObject drum = scene().findByName("Spinner");
    if (kit == nullptr || !drum) {
        return;
    }
    const TemplateRef* laundry = kitElement(kit->content, contentNum);
    if (laundry == nullptr || laundry->empty()) {
        return;
    }
    // A child of the drum, so that it turns with it
    create(*laundry, drum.position() + kLaundryBelowDrum, quatFromEuler(kLaundryTurn), drum);

    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->light();
    }
}

// --- The detergent step ---

void Logic_1::setStep1() {
    startSequence(setStep1Sequence());
}

Sequence Logic_1::setStep1Sequence() {
    co_await waitSeconds(waitStep1_);
    step1 = true;
    if (!gameOver1) {
        play(cameraAnim_, "Step1");
        play(machineAnim_, "Rotation");
    }
    // From here on both paths are the same: a retry starts in a newly loaded scene, so it needs
    // the drawer opened and the table created again.
    play(containerAnim_, "ContainerOpen");
    if (const SpawnKit_1* kit = spawnKit_.get()) {
        createInPlace(kit->table);
        create(kit->cloudTip, Vec3(0.0f));
    }
    if (Tip_1* tip = tip_.get()) {
        tip->createTip2();
    }
}

// Each branch starts two sequences that run side by side. With gameVar 2, choosing 2 brings the
// praise after 1 s and the wash step after waitStep2_ (normally 2 s); choosing 3 brings the popup
// after 0.5 s and the lose panel after 2 s.
void Logic_1::checkVariable() {
    if (detergenID == gameVar) {
        startSequence(whoopCool());
        setStep2();
    } else {
        startSequence(whoopWrong());
        startGameOver1();
    }
}

Sequence Logic_1::whoopCool() {
    co_await waitSeconds(kCoolWait);
    if (const SpawnKit_1* kit = spawnKit_.get()) {
        // The whoop list is indexed by outcome: 0 for the right detergent, 1 for a wrong one, 2
        // for success. Its order in the kit therefore matters.
        create(kit->whoop, 0, Vec3(0.0f));
        create(kit->confetti, 0, kCoolConfetti);
    }
}

Sequence Logic_1::whoopWrong() {
    co_await waitSeconds(kWrongWait);
    if (const SpawnKit_1* kit = spawnKit_.get()) {
        create(kit->whoop, 1, Vec3(0.0f));
    }
}

void Logic_1::whoopAwesome() {
    if (const SpawnKit_1* kit = spawnKit_.get()) {
        create(kit->whoop, 2, Vec3(0.0f));
        create(kit->confetti, 0, kAwesomeConfetti);
    }
}

// --- The wash step ---

void Logic_1::setStep2() {
    startSequence(setStep2Sequence());
}

Sequence Logic_1::setStep2Sequence() {
    // The chosen detergent keeps pouring through this wait
    co_await waitSeconds(waitStep2_);
    const SpawnKit_1* kit = spawnKit_.get();

    // After an over-wash the drawer is shut and the table gone already
    if (!gameOver2) {
        // The lookup depends on the created copy bearing exactly this name; otherwise both the
        // slide and the removal are skipped.
        const SceneObject table = scene().findByName("Table(Clone)");
        if (table) {
            if (Tweens* tweens = engine().facility<Tweens>()) {
                tweens->moveX(table, kTableOffX, kTableSlideTime).ease(Ease::InQuad);
            }
            // The 2 s life outlasts the 0.5 s slide, so the table is not removed in mid-movement.
            scene().destroy(table, kTableLife);
        }
        if (kit != nullptr) {
            createInPlace(kit->killParticles);
        }
        play(cameraAnim_, "Step2");
        play(containerAnim_, "ContainerClose");
        play(glassAnim_, "GlassFadeOut");
    }

    // The flags change with no wait between them, so no frame sees both steps on or both off at
    // this handover.
    step1 = false;
    step2 = true;
    liquidBool = false;

    if (kit != nullptr) {
        // On a retry start the mask was made at start
        if (!gameOver2) {
            create(kit->mask, Vec3(0.0f));
        }
        createInPlace(kit->touch);
        createInPlace(kit->water);
        create(kit->fix, Vec3(0.0f));
        createInPlace(kit->ui);
    }
    if (Tip_1* tip = tip_.get()) {
        tip->createTip3();
    }
    playParticles(bubbles);
}

// Shared by success and over-wash. The gauge shrinks in 0.15 s and is destroyed at 0.2 s, so the
// tween can finish first; the mask likewise gets 2 s for its fade-out.
void Logic_1::killWashUI() {
    const SceneObject gauge = scene().findWithTag("UI");
    if (gauge) {
        scene().destroy(gauge, kGaugeLife);
        if (Tweens* tweens = engine().facility<Tweens>()) {
            tweens->scaleTo(gauge, Vec3(0.0f), kGaugeShrinkTime).ease(Ease::InCirc);
        }
    }
    playOn(scene(), "Mask1", "FadeOut");
    playOn(scene(), "Mask2", "FadeOut");
    scene().destroy(scene().findWithTag("Mask"), kMaskLife);
}

// --- Success ---

void Logic_1::startLevelComplete() {
    startSequence(levelCompleteSequence());
}

Sequence Logic_1::levelCompleteSequence() {
    // Dropped before the wait, so the dial stops answering at once and the finished wash cannot be
    // driven further during the praise.
    step2 = false;
    levelComplete = true;
    // The dial's glow ring invites a hold; the wash is over, so it goes out
    scene().findWithTag("Touch").find("Glow").setActive(false);
    if (Animation* water = scene().findWithTag("Water").getComponent<Animation>()) {
        water->play("WaterOut");
    }
    whoopAwesome();

    co_await waitSeconds(kCompleteWait);
    killWashUI();
    stopParticles(bubbles);
    stopParticles(bubblesInside);
    play(portholeAnim_, "PortholeOpen");
    play(glassAnim_, "GlassFadeIn");
    play(cameraAnim_, "StepEnd2");
    startClosingSequences();
}

// --- Failures ---

void Logic_1::showLosePanel() {
    if (UI* ui = scene().findComponent<UI>()) {
        ui->lose_ui.setActive(true);
    }
}

void Logic_1::startGameOver1() {
    startSequence(gameOver1Sequence());
}

Sequence Logic_1::gameOver1Sequence() {
    // Raised before the wait, so a scene load within those 2 s already opens at the detergent
    // step.
    gameOver1 = true;
    gameOver2 = false;

    // The wrong detergent pours meanwhile; WhoopWrong shows its popup after 0.5 s
    co_await waitSeconds(kLosePanelWait);
    play(cameraAnim_, "StepEnd1");
    play(containerAnim_, "ContainerClose");
    liquidBool = false;
    if (const SpawnKit_1* kit = spawnKit_.get()) {
        createInPlace(kit->killParticles);
    }
    showLosePanel();
    putBottleBack();
}

void Logic_1::putBottleBack() {
    static constexpr std::array<const char*, 3> kBottles{"Detergent1", "Detergent2", "Detergent3"};
    static constexpr std::array<const char*, 3> kLiquids{"Liquid1", "Liquid2", "Liquid3"};
    // detergenID is 0 until a bottle is chosen, and this guard keeps n inside the three-element
    // arrays. For example, 3 gives n = 2: "Detergent3", "Liquid3" and rest position x = 0.4.
    if (detergenID < 1 || detergenID > 3) {
        return;
    }
    const std::size_t n = static_cast<std::size_t>(detergenID - 1);

    const SceneObject bottle = scene().findByName(kBottles[n]);
    if (Tweens* tweens = engine().facility<Tweens>(); tweens != nullptr && bottle) {
        tweens->moveLocal(bottle, Vec3(kBottleRestX[n], kBottleRestY, 0.0f), kBottleReturnTime)
            .ease(Ease::InOutQuad);
        // Only z is set to zero; x and y keep their current angles, so the bottle loses its tilt
        // about z but not its facing.
        const Vec3 angles = bottle.eulerAngles();
        tweens->rotateTo(bottle, Vec3(angles.x, angles.y, 0.0f), kBottleReturnTime).ease(Ease::InOutQuad);
    }
    if (ParticleSystem* liquid = scene().findByName(kLiquids[n]).getComponent<ParticleSystem>()) {
        // This only ends the emission; it does not itself remove the particles already out.
        liquid->setEmissionEnabled(false);
    }
}

void Logic_1::startGameOver2() {
    startSequence(gameOver2Sequence());
}

Sequence Logic_1::gameOver2Sequence() {
    gameOver2 = true;
    // Needed after a mixed run: a wrong detergent sets gameOver1, the retry chooses correctly,
    // then over-washes. With gameOver1 still up, the next start would test it first and reopen the
    // detergent step, not the wash.
    gameOver1 = false;
    scene().destroy(scene().findWithTag("Touch"));
    killWashUI();
    play(glassAnim_, "GlassFadeIn");
    pouroutBool = true;
    playParticles(bubblesInside);
    playParticles(pourout);
    playParticles(puddle);
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->heavy();
    }
    play(cameraAnim_, "StepEnd2");

    // The foam, tremble and camera move have already begun, so the wait lets the player see them
    // before the panel appears.
    co_await waitSeconds(kLosePanelWait);
    showLosePanel();
}

} // namespace sq
