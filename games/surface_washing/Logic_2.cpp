#include "games/surface_washing/Logic_2.h"

#include "games/surface_washing/SpawnKit_2.h"
#include "platform/scene/Scene.h"
#include "shell/Achievement.h"
#include "shell/LayoutPick.h"

namespace sq {

namespace {

// The layout comes a moment after the level starts.
constexpr float kContentWait = 0.01f;
// Layouts 1-3 come in order on the first three plays; later plays draw one of 4-11.
constexpr int kLayoutsInOrder = 3;
constexpr int kFirstDrawnLayout = 4;
constexpr int kLastDrawnLayout = 11;

} // namespace

void Logic_2::start() {
    startLevel();
    startSequence(createContent());
    createFoamTool();
    announceLevel();
}

Sequence Logic_2::createContent() {
    co_await waitSeconds(kContentWait);
    const int layout =
        layoutFromCounter(Achievement::mg2, kLayoutsInOrder, kFirstDrawnLayout, kLastDrawnLayout);
    if (const SpawnKit_2* spawnKit = scene().findWithTag("GameController").getComponent<SpawnKit_2>()) {
        createFromList(spawnKit->content, layout, Vec3(0.0f), "content");
    }
}

} // namespace sq
