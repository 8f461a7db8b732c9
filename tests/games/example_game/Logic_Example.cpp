/*
 * A single flag guards the ending: complete() sets it and starts a coroutine that spawns the
 * praise effects, waits, then hands over to the closing sequences inherited from the level
 * controller.
 */
#include "tests/games/example_game/Logic_Example.h"

#include "platform/scene/Engine.h"
#include "shell/Achievement.h"
#include "tests/games/example_game/SpawnKit_Example.h"

namespace sq {

namespace {

// The praise stays a second before the level's ending begins.
constexpr float kPraiseWait = 1.0f;
const Vec3 kConfettiAt{0.0f, 3.0f, -3.0f};

} // namespace

void Logic_Example::describe(ClassBuilder<Logic_Example>& c) {
    describeLevelEnding(c);
    c.field("levelComplete", &Logic_Example::levelComplete).operation("Complete", &Logic_Example::complete);
}

void Logic_Example::onCreate() {
    Achievement::gameID = kLevel;
}

void Logic_Example::start() {
    loadAds();
    announceLevel();
}

void Logic_Example::complete() {
    if (levelComplete) {
        return;
    }
    // Set before the sequence starts, so another press during the wait returns above and cannot
    // start a second ending.
    levelComplete = true;
    startSequence(completeSequence());
}

Sequence Logic_Example::completeSequence() {
    // The praise and the level's own confetti at once
    if (const SpawnKit_Example* kit =
            scene().findWithTag("GameController").getComponent<SpawnKit_Example>()) {
        create(kit->whoop, Vec3(0.0f));
        create(kit->confetti, 0, kConfettiAt);
    }
    // Reached even when the lookup yields no kit, so the level still ends without praise or
    // confetti.
    co_await waitSeconds(kPraiseWait);
    startClosingSequences();
}

} // namespace sq
