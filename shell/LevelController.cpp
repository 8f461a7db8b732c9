/*
 * Runs what the level controllers share: delayed advert loading, removal of the speech cloud, and
 * the ending. The timed steps are coroutines that wait first and look up what they need
 * afterwards, so an object absent at that moment ends only its own step. The closing sequences run
 * side by side, and the hand-over among them advances the Achievement state, saves it and loads
 * the next scene. Waits and confetti positions come from one table with a row per level.
 */
#include "shell/LevelController.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TemplatePosition.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/scene/Label.h"
#include "shell/Achievement.h"
#include "shell/Data.h"
#include "shell/InterstitialAd.h"
#include "shell/KitList.h"
#include "shell/ScenePlay.h"
#include "shell/SpawnKit.h"

#include <array>
#include <cassert>

namespace sq {

namespace {

// The advert asked for now is the one shown at the level's end.
constexpr float kLoadAdsWait = 2.0f;
// The cloud's parts play their scale-out before the cloud goes.
constexpr float kCloudLifeAfterRemoval = 0.5f;

} // namespace

LevelController::LevelController(int level) : level_(level) {
    // ending() turns this number into a table row, so it has to lie in this range.
    assert(level >= 1 && level <= Achievement::kMiniGames && "level controllers are numbered 1 to 7");
}

// Level 4 reads row 3: confetti after 2 s at (7.1, 4.9, -2.2), the check mark after 1.5 s and the
// next scene after 6 s. Raising kMiniGames without adding a row would leave zeros there, and that
// level would hand over with no wait.
const LevelController::Ending& LevelController::ending(int level) {
    static const std::array<Ending, Achievement::kMiniGames> table{{
        {2.0f, Vec3(0.07f, 2.6f, -3.0f), 1.5f, 5.0f},
        {1.5f, Vec3(0.05f, 8.55f, -5.6f), 1.0f, 5.0f},
        {1.0f, Vec3(0.7f, 3.3f, -4.5f), 0.5f, 5.0f},
        {2.0f, Vec3(7.1f, 4.9f, -2.2f), 1.5f, 6.0f},
        {1.5f, Vec3(-0.25f, 2.4f, 4.0f), 1.0f, 5.0f},
        {1.5f, Vec3(0.0f, 3.8f, -1.7f), 1.0f, 5.0f},
        {2.5f, Vec3(0.0f, 1.43f, 5.3f), 2.0f, 6.0f},
    }};
    return table[static_cast<std::size_t>(level - 1)];
}

// Returns a reference into Achievement, not a copy, so that the hand-over can count up the stored
// value through it.
int& LevelController::counter() const {
    return Achievement::counter(level_);
}

void LevelController::announceLevel() {
    if (Label* label = scene().findByName("Level_num").getComponent<Label>()) {
        label->setText("LEVEL " + std::to_string(Achievement::level));
    }
    logLine("MG" + std::to_string(level_) + " = " + std::to_string(counter()));
}

SceneObject LevelController::create(const TemplateRef& ref, Vec3 position, Quat rotation,
                                    SceneObject parent) {
    if (ref.empty()) {
        return {};
    }
    return engine().content().instantiate(scene(), ref, position, rotation, parent);
}

SceneObject LevelController::create(const std::vector<TemplateRef>& list, int index, Vec3 position) {
    const TemplateRef* ref = kitElement(list, index);
    return ref == nullptr ? SceneObject{} : create(*ref, position);
}

SceneObject LevelController::createInPlace(const TemplateRef& ref) {
    if (ref.empty()) {
        return {};
    }
    // Only the position comes from the template; the rotation is create's default, kIdentity.
    return create(ref, templatePosition(engine().content(), ref));
}

SpawnKit* LevelController::kit() const {
    return scene().findWithTag("GameController").getComponent<SpawnKit>();
}

void LevelController::loadAds() {
    startSequence(loadAdsSequence());
}

Sequence LevelController::loadAdsSequence() {
    co_await waitSeconds(kLoadAdsWait);
    if (InterstitialAd* ad = scene().findComponent<InterstitialAd>()) {
        ad->loadAd();
    }
}

void LevelController::killCloud() {
    removeCloud("CloudScaleOut", "CloudScaleOut");
}

void LevelController::destroyCloud() {
    removeCloud("CloudScaleOut1", "CloudScaleOut2");
}

void LevelController::destroyCloudTip() {
    removeCloud("CloudScaleOut", "CloudScaleOut");
}

void LevelController::removeCloud(const char* clipA, const char* clipB) {
    // The clips are tried in order. If Cloud1 can't play, Cloud2 isn't asked; if only Cloud2
    // fails, Cloud1 is already playing but the cloud's root stays.
    if (!playOn(scene(), "Cloud1", clipA) || !playOn(scene(), "Cloud2", clipB)) {
        return;
    }
    scene().destroy(scene().findWithTag("Cloud"), kCloudLifeAfterRemoval);
}

// The waits all count from this call, so the start order doesn't set the order on screen: in level
// 1 the check mark comes at 1.5 s, the confetti at 2 s and the next scene at 5 s.
void LevelController::startClosingSequences() {
    confettiFinal();
    check();
    loadNextLevel();
}

void LevelController::confettiFinal() {
    startSequence(confettiFinalSequence());
}

void LevelController::check() {
    startSequence(checkSequence());
}

void LevelController::loadNextLevel() {
    startSequence(loadNextLevelSequence());
}

Sequence LevelController::confettiFinalSequence() {
    co_await waitSeconds(ending(level_).confettiWait);
    // Looked up after the wait, so no kit pointer is held while the coroutine is suspended.
    const SpawnKit* spawnKit = kit();
    // Element 1 is the one used below, so a list with a single entry counts as having no final
    // confetti.
    if (spawnKit == nullptr || spawnKit->confetti.size() < 2) {
        co_return;
    }
    engine().content().instantiate(scene(), spawnKit->confetti[1], ending(level_).confettiPosition,
                                   kIdentity);
}

Sequence LevelController::checkSequence() {
    co_await waitSeconds(ending(level_).checkWait);
    const SpawnKit* spawnKit = kit();
    if (spawnKit == nullptr || spawnKit->check.empty()) {
        co_return;
    }
    engine().content().instantiate(scene(), spawnKit->check, Vec3(0.0f), kIdentity);
}

Sequence LevelController::loadNextLevelSequence() {
    co_await waitSeconds(ending(level_).nextLevelWait);
    clearFailureState();

    // The next scene is chosen before the level is counted: the rule sees the level just played
    if (Achievement::sceneList.empty()) {
        Achievement::fillList();
    }
    Achievement::setSceneNum();
    Achievement::countUp(Achievement::level);
    Achievement::countUp(counter());
    // Saving follows both counts, so that the record written can include the level just finished.
    // Without a store the game still moves on, with the counts kept in memory only.
    if (SettingsStore* store = engine().facility<SettingsStore>()) {
        Data::saveData(*store);
    }

    // The advert is only asked for; the next scene never waits for it
    if (InterstitialAd* ad = scene().findComponent<InterstitialAd>()) {
        ad->showAd();
    }
    engine().loadScene(Achievement::sceneNum);
}

} // namespace sq
