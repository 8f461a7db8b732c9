// Plugs the example mini-game in (its squeaky_game() line in CMakeLists.txt calls this).
#include "platform/scene/ComponentRegistry.h"
#include "tests/games/example_game/Logic_Example.h"
#include "tests/games/example_game/SpawnKit_Example.h"

namespace sq {

void installExampleGame(Engine&) {
    static const bool registered =
        (ComponentRegistry::global().addAll<Logic_Example, SpawnKit_Example>(), true);
    (void)registered;
}

} // namespace sq
