#include "games/tunnel/Logic_7.h"

#include "games/tunnel/SpawnKit_7.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "shell/Achievement.h"
#include "shell/ScenePlay.h"

#include <algorithm>
#include <array>

namespace sq {

namespace {

// Where the pieces come into being: obstacle pieces 6 ahead of the capsule, the end piece 10.
const Vec3 kFirstPieceAt{0.0f, 0.0f, 6.0f};
const Vec3 kEndPieceAt{0.0f, 0.0f, 10.0f};
// The praise confetti, and the burst one unit in front of the end piece's sensor.
const Vec3 kPraiseConfettiAt{0.0f, 0.8f, 3.6f};
const Vec3 kBurstBeforeSensor{0.0f, 0.0f, -1.0f};
// Waits of the completion.
constexpr float kTunnelGoesAfter = 0.9f;
constexpr float kPraiseAfter = 0.5f;

constexpr std::array<Logic_7::Difficulty, 5> kDifficulty{{
    {1.0f, 2, 2},
    {1.25f, 3, 2},
    {1.5f, 4, 2},
    {1.75f, 5, 3},
    {2.0f, 6, 3},
}};

} // namespace

const Logic_7::Difficulty& Logic_7::difficulty(int mg7) {
    const int row = std::clamp(mg7, 1, static_cast<int>(kDifficulty.size()));
    return kDifficulty[static_cast<std::size_t>(row - 1)];
}

void Logic_7::describe(ClassBuilder<Logic_7>& c) {
    describeLevelEnding(c);
    c.field("gameIsStarted", &Logic_7::gameIsStarted)
        .field("speed", &Logic_7::speed)
        .field("poloCreated", &Logic_7::poloCreated)
        .field("playerIsDead", &Logic_7::playerIsDead)
        .field("levelComplete", &Logic_7::levelComplete)
        .field("Count", &Logic_7::Count)
        .field("Amount", &Logic_7::Amount)
        .operation("SetStepPolo", &Logic_7::setStepPolo);
}

void Logic_7::onCreate() {
    Achievement::gameID = kLevel;
}

void Logic_7::start() {
    loadAds();
    spawnKit_ = scene().findWithTag("GameController").getComponent<SpawnKit_7>();

    // The world slides from the first step on, whether or not the player steers
    const Difficulty& row = difficulty(Achievement::mg7);
    speed = row.speed;
    Amount = row.amount;

    if (const SpawnKit_7* kit = spawnKit_.get()) {
        create(kit->content, Random::global().range(0, row.lastFirstPiece), kFirstPieceAt);
    }

    announceLevel();
}

void Logic_7::update() {
    // At or past the count: a count that jumped over Amount must still bring the end piece
    if (Count >= Amount && !toggle_) {
        setStepPolo();
        toggle_ = true;
    }
}

void Logic_7::setStepPolo() {
    poloCreated = true;
    if (const SpawnKit_7* kit = spawnKit_.get()) {
        create(kit->polo, kEndPieceAt);
    }
}

bool Logic_7::beginCompletion() {
    if (completionBegun_) {
        return false;
    }
    completionBegun_ = true;
    return true;
}

Sequence Logic_7::levelCompleted() {
    levelComplete = true;
    speed = 0.0f;

    co_await waitSeconds(kTunnelGoesAfter);
    for (const ObjectId id : scene().findAllWithTag("Tunnel")) {
        scene().destroy(scene().handle(id));
    }
    startSequence(whoop());

    // Each of these may be missing from the scene; the hand-over below comes regardless
    const SpawnKit_7* kit = spawnKit_.get();
    const SceneObject sensor = scene().findWithTag("Sensor");
    if (kit != nullptr && sensor) {
        create(kit->burst, sensor.position() + kBurstBeforeSensor);
    }
    scene().findByName("Dirt").setActive(false);
    playParticlesOn(scene(), "Twinkles");
    startClosingSequences();
}

Sequence Logic_7::whoop() {
    co_await waitSeconds(kPraiseAfter);
    if (const SpawnKit_7* kit = spawnKit_.get()) {
        create(kit->whoop, Vec3(0.0f));
        create(kit->confetti, 0, kPraiseConfettiAt);
    }
}

} // namespace sq
