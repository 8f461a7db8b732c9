/*
 * Runs the sorting level from placing the bottles to the closing sequences. start reads the
 * progress counter to choose the arrangement and the number of rows needed; update then switches
 * the readers, derives the row flags and LCount from the slots, and launches the completion
 * sequence when the count fits. Flags and toggles_ carry over between frames, so the count moves
 * only when a row changes.
 */
#include "games/sorting/Logic_3.h"

#include "games/sorting/Sensor_3.h"
#include "games/sorting/SpawnKit_3.h"
#include "platform/animation/scene/Animation.h"
#include "platform/physics/scene/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "shell/Achievement.h"
#include "shell/Character.h"
#include "shell/LayoutPick.h"
#include "shell/ScenePlay.h"

#include <algorithm>

namespace sq {

namespace {

// The praise confetti bursts above the shelves; the pleased customer stands at their right.
const Vec3 kPraiseConfetti{0.0f, 2.8f, -4.0f};
const Vec3 kCustomerSpot{2.13f, 0.0f, 1.24f};
const Vec3 kCustomerScale{0.85f};
// The camera turns to the customer a second after the praise.
constexpr float kEndClipWait = 1.0f;
// Arrangements 1-14 come in turn, then one of 4-14 is drawn; the first three plays need two rows.
constexpr int kFixedPlays = 14;
constexpr int kFirstDrawnPlay = 4;
constexpr int kEasyPlays = 3;
constexpr int kEasyRows = 2;
constexpr int kRowsLater = 3;
constexpr int kCustomers = 3;

} // namespace

void Logic_3::describe(ClassBuilder<Logic_3>& c) {
    describeLevelEnding(c);
    c.field("gameIsStarted", &Logic_3::gameIsStarted)
        .field("isDrag", &Logic_3::isDrag)
        .field("sensor", &Logic_3::sensor)
        .field("L1", &Logic_3::L1)
        .field("L2", &Logic_3::L2)
        .field("L3", &Logic_3::L3)
        .field("L4", &Logic_3::L4)
        .field("LCount", &Logic_3::LCount)
        .field("LAmount", &Logic_3::LAmount)
        .field("levelComplete", &Logic_3::levelComplete)
        .operation("SetStep1", &Logic_3::setStep1)
        .operation("LevelComplete", &Logic_3::startLevelComplete);
}

void Logic_3::onCreate() {
    Achievement::gameID = kLevel;
}

// --- Start ---

void Logic_3::start() {
    loadAds();
    spawnKit_ = scene().findWithTag("GameController").getComponent<SpawnKit_3>();
    cameraAnim_ = scene().findWithTag("MainCamera").getComponent<Animation>();

    if (const SpawnKit_3* kit = spawnKit_.get()) {
        create(kit->content, layoutFromCounter(Achievement::mg3, kFixedPlays, kFirstDrawnPlay, kFixedPlays),
               Vec3(0.0f));
    }
    // A record below 1 plays as the first play
    LAmount = std::max(Achievement::mg3, 1) <= kEasyPlays ? kEasyRows : kRowsLater;

    announceLevel();
}

void Logic_3::setStep1() {
    play(cameraAnim_, "Start");
    killCloud();
}

// --- Each frame ---

void Logic_3::update() {
    // Comes before the judging, whose early return would otherwise leave the readers unswitched
    // when slots are missing.
    switchReaders();
    if (!judgeRows()) {
        return;
    }
    // LAmount is 0 until start sets it and would match an LCount of 0, so start has to run first.
    // levelComplete is set before the launch, which keeps later frames with the same count from
    // starting a second sequence.
    if (LCount == LAmount && !levelComplete) {
        levelComplete = true;
        startLevelComplete();
    }
}

void Logic_3::switchReaders() const {
    for (const ObjectId id : scene().findAllWithTag("Reader")) {
        if (BoxCollider* box = scene().handle(id).getComponent<BoxCollider>()) {
            box->setEnabled(isDrag);
        }
    }
}

// Takes a zero-based row and returns a reference, so judgeRows writes straight into the content
// field.
bool& Logic_3::rowFlag(int row) {
    switch (row) {
    case 0:
        return L1;
    case 1:
        return L2;
    case 2:
        return L3;
    default:
        return L4;
    }
}

bool Logic_3::judgeRows() {
    // The highest index read below is 3 * 3 + 2 + 1 = 12, so 13 elements keep each access in
    // range.
    if (sensor.size() < static_cast<std::size_t>(kSlots)) {
        return false;
    }
    // Each row's flag from its three slots
    for (int row = 0; row < kRows; ++row) {
        const Sensor_3* slots[3];
        for (int i = 0; i < 3; ++i) {
            // The + 1 skips the spare slot: row 1 (L2) reads elements 4, 5 and 6.
            slots[i] = sensor[static_cast<std::size_t>(3 * row + i + 1)].get();
            if (slots[i] == nullptr) {
                // Rows before this one may already have new flags, but LCount stays behind until a
                // frame in which no slot is missing.
                return false;
            }
        }
        bool& flag = rowFlag(row);
        // Filled slots whose id is still 0 also match one another; the lower bound of 1 keeps them
        // from passing as a sorted row.
        if (!slots[0]->filled || !slots[1]->filled || !slots[2]->filled) {
            flag = false;
        } else if (slots[0]->id == slots[1]->id && slots[1]->id == slots[2]->id && slots[0]->id >= 1 &&
                   slots[0]->id <= 3) {
            flag = true;
        }
    }
    // The count follows the flags
    for (int row = 0; row < kRows; ++row) {
        // Remembers whether this row is already in LCount, so a row that stays sorted adds one,
        // not one per frame. With two rows counted, emptying a slot of one takes LCount from 2 to
        // 1.
        bool& counted = toggles_[static_cast<std::size_t>(row)];
        const bool sorted = rowFlag(row);
        if (sorted && !counted) {
            counted = true;
            ++LCount;
        } else if (!sorted && counted) {
            counted = false;
            --LCount;
        }
    }
    return true;
}

// --- Success ---

void Logic_3::startLevelComplete() {
    startSequence(levelCompleteSequence());
}

Sequence Logic_3::levelCompleteSequence() {
    // Praise and confetti
    if (const SpawnKit_3* kit = spawnKit_.get()) {
        create(kit->whoop, Vec3(0.0f));
        create(kit->confetti, 0, kPraiseConfetti);

        // The pleased customer beside the shelves
        const int customer = layoutFromCounter(Achievement::mg3, kCustomers, 1, kCustomers);
        SceneObject figure = create(kit->character, customer, kCustomerSpot);
        if (Character* character = figure.getComponent<Character>()) {
            character->happy = true;
        }
        figure.setLocalScale(kCustomerScale);
    }

    // Reached without a kit too: then only the praise and the customer are left out, and the level
    // still closes.
    co_await waitSeconds(kEndClipWait);
    play(cameraAnim_, "End");
    startClosingSequences();
}

} // namespace sq
