/*
 * Makes the tunnel run's component classes and its scene contract known to the process-wide
 * registries. Both have to be registered before the scene is loaded by those names.
 */
#include "games/tunnel/InstallTunnel.h"

#include "games/tunnel/Content_7.h"
#include "games/tunnel/Destroy_7.h"
#include "games/tunnel/Emission_7.h"
#include "games/tunnel/FollowPlayer_7.h"
#include "games/tunnel/Joystick_7.h"
#include "games/tunnel/Logic_7.h"
#include "games/tunnel/Player_7.h"
#include "games/tunnel/SpawnKit_7.h"
#include "games/tunnel/Tip_7.h"
#include "games/tunnel/TunnelContract.h"
#include "games/tunnel/Tunnel_7.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneContracts.h"

namespace sq {

namespace {

// Content names are the class names: the scene "Game7" and the kit's templates name them
void registerTunnelClasses() {
    ComponentRegistry::global()
        .addAll<Logic_7, SpawnKit_7, Tip_7, Tunnel_7, Content_7, Emission_7, Destroy_7, Player_7, Joystick_7,
                FollowPlayer_7>();
    SceneContracts::global().add(tunnelContract());
}

} // namespace

void installTunnel(Engine&) {
    // A static local is initialised on the first call only, so later calls, even with another
    // engine, add nothing twice. The comma expression runs the registration and yields true.
    static const bool registered = (registerTunnelClasses(), true);
    (void)registered;
}

} // namespace sq
