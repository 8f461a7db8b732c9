#include "games/pipe/Logic_4.h"

#include "games/pipe/SpawnKit_4.h"
#include "platform/animation/scene/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "shell/Achievement.h"
#include "shell/KitList.h"
#include "shell/ScenePlay.h"

#include <algorithm>
#include <string>

namespace sq {

namespace {

// Layouts 1 to 10 come in turn; from 11 plays on one is drawn from 6 to 12, both included.
constexpr int kLastInOrder = 10;
constexpr int kFirstDrawn = 6;
constexpr int kLastDrawn = 12;
// Where the praise confetti bursts.
const Vec3 kWhoopConfetti{0.02f, 3.85f, -6.0f};
// The camera turns to the shower this long after the solve; the water runs 1 s after that.
constexpr float kEndClipWait = 1.5f;
constexpr float kShowerWait = 1.0f;
// The pipes tremble once the water runs, asked every frame (the tween rule keeps one running).
const Vec3 kTremble{0.02f, 0.02f, 0.0f};
constexpr float kTrembleTime = 0.5f;

// The layout element that counter value MG4 plays, with DRAW the start's draw from 6 to 12; a
// counter below 1 plays as the first play.
int layoutFor(int mg4, int draw) {
    const int plays = std::max(mg4, 1);
    return plays <= kLastInOrder ? plays : draw;
}

// How many pieces must fit in the play of counter value MG4.
int amountFor(int mg4) {
    const int plays = std::max(mg4, 1);
    if (plays <= 1) {
        return 1;
    }
    return plays <= 5 ? 2 : 3;
}

} // namespace

void Logic_4::describe(ClassBuilder<Logic_4>& c) {
    describeLevelEnding(c);
    c.field("gameIsStarted", &Logic_4::gameIsStarted)
        .field("showerFX", &Logic_4::showerFX)
        .field("Count", &Logic_4::Count)
        .field("Amount", &Logic_4::Amount)
        .field("levelComplete", &Logic_4::levelComplete);
}

void Logic_4::onCreate() {
    Achievement::gameID = kLevel;
}

// --- Start ---

void Logic_4::start() {
    loadAds();
    const SceneObject controller = scene().findWithTag("GameController");
    spawnKit_ = controller.getComponent<SpawnKit_4>();
    cameraAnim_ = scene().findWithTag("MainCamera").getComponent<Animation>();

    const int draw = Random::global().range(kFirstDrawn, kLastDrawn);
    createLayout(layoutFor(Achievement::mg4, draw));
    Amount = amountFor(Achievement::mg4);
    announceLevel();
}

void Logic_4::createLayout(int index) {
    const SpawnKit_4* kit = spawnKit_.get();
    if (kit == nullptr) {
        logLine("Logic_4: no SpawnKit_4 on the object tagged \"GameController\"; no pipe to mend");
        return;
    }
    const TemplateRef* layout = kitElement(kit->content, index);
    if (layout == nullptr || layout->empty()) {
        logLine("Logic_4: SpawnKit_4.content has no layout " + std::to_string(index) + " (it lists " +
                std::to_string(kit->content.size()) + " elements); add one to the kit");
        return;
    }
    create(*layout, Vec3(0.0f));
}

// --- Each frame ---

void Logic_4::update() {
    // An Amount below 1 means no play was set up: nothing is ever solved then
    if (Amount >= 1 && Count == Amount && !levelComplete) {
        levelComplete = true;
        startSequence(levelCompleteSequence());
    }
    if (levelComplete) {
        tremble();
    }
}

void Logic_4::tremble() {
    Tweens* tweens = engine().facility<Tweens>();
    if (tweens == nullptr) {
        return;
    }
    for (const ObjectId id : scene().findAllWithTag("Pipe")) {
        tweens->shakePosition(scene().handle(id), kTremble, kTrembleTime);
    }
}

// --- The solve ---

void Logic_4::whoop() {
    const SpawnKit_4* kit = spawnKit_.get();
    if (kit == nullptr) {
        return;
    }
    create(kit->whoop, Vec3(0.0f));
    create(kit->confetti, 0, kWhoopConfetti);
}

Sequence Logic_4::levelCompleteSequence() {
    whoop();
    co_await waitSeconds(kEndClipWait);
    play(cameraAnim_, "End");
    startSequence(animShowerFX());
    startClosingSequences();
}

Sequence Logic_4::animShowerFX() {
    co_await waitSeconds(kShowerWait);
    playParticles(showerFX);
}

} // namespace sq
