#include "games/surface_washing/Logic_6.h"

#include "games/surface_washing/SpawnKit_6.h"
#include "platform/scene/Scene.h"
#include "shell/Achievement.h"
#include "shell/LayoutPick.h"

namespace sq {

namespace {

const Vec3 kWallAt{0.0f, 0.0f, 3.0f};
const Vec3 kFloorAt{0.0f, -0.11f, -0.15f};
// Walls and floors 1-3 pair up on the first three plays; later each is drawn from 1-3.
constexpr int kVariantsInOrder = 3;
constexpr int kFirstVariant = 1;
constexpr int kLastVariant = 3;

} // namespace

void Logic_6::start() {
    startLevel();
    if (const SpawnKit_6* spawnKit = scene().findWithTag("GameController").getComponent<SpawnKit_6>()) {
        // The wall is drawn and made before the floor is drawn
        createFromList(spawnKit->wall,
                       layoutFromCounter(Achievement::mg6, kVariantsInOrder, kFirstVariant, kLastVariant),
                       kWallAt, "wall");
        createFromList(spawnKit->floor,
                       layoutFromCounter(Achievement::mg6, kVariantsInOrder, kFirstVariant, kLastVariant),
                       kFloorAt, "floor");
    }
    createFoamTool();
    announceLevel();
}

} // namespace sq
