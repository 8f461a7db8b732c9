/*
 * Lists the tags, object names and components that the run depends on, each with the reason it is
 * needed. The entries fall into two groups: what the scene holds from the start, and what a copy
 * of a kit template brings with it. Each template is named by the content key under which
 * SpawnKit_7 describes its field, so a renamed key has to change in both places.
 */
#include "games/tunnel/TunnelContract.h"

#include "games/tunnel/Joystick_7.h"
#include "games/tunnel/Logic_7.h"
#include "games/tunnel/SpawnKit_7.h"
#include "games/tunnel/Tip_7.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/render/scene/Camera.h"

namespace sq {

SceneContract tunnelContract() {
    // The chains below discard their results, so their entries have to gather in this one object,
    // which is returned at the end.
    auto contract = SceneContract::playedBy<Logic_7>("tunnel");

    // The level controller and its kit, which every part of the run finds by its tag
    contract
        .taggedComponent<Logic_7>("GameController", "Tunnel_7, Content_7, Emission_7, Player_7, Joystick_7, "
                                                    "FollowPlayer_7 and Tip_7 find the level controller")
        .taggedComponent<SpawnKit_7>("GameController",
                                     "Logic_7, Emission_7 and Player_7 make pieces and bursts")
        .taggedComponent<Tip_7>("GameController", "Tip_7 shows the hint");

    // The scene's own parts
    contract.object("WORLD ROTATION", "Tunnel_7 and Content_7 hang the tunnel and the pieces under it")
        .tag("Player", "FollowPlayer_7 trails the capsule after the win")
        .object("Capsule", "Player_7 rolls the capsule")
        .taggedComponent<Camera>("MainCamera", "Joystick_7 casts each touch from the main camera")
        .component<Joystick_7>("", "the steering surface turns the tunnel");

    // What the copies of the kit's templates hold
    contract.inKit<SpawnKit_7>("tunnel").tag("Tunnel",
                                             "the making box chains the segments; the win removes them");
    contract.inKit<SpawnKit_7>("content")
        .tag("Content", "the making and counting boxes see the pieces")
        .tag("Obstacle", "Player_7 crashes on a piece's obstacles");
    // These parts come into the scene only when setStepPolo makes the end piece. Logic_7's
    // completion then looks up the sensor, the dirt and the sparkles 0.9 s after the win, and
    // skips a missing one without a message.
    contract.inKit<SpawnKit_7>("polo")
        .tag("Object", "the end-detecting box and the capsule's flight aim at the drain")
        .tag("Sensor", "Player_7 uses the capsule up at the drain; the win's burst comes in front of it")
        .object("Dirt", "the win hides the drain's dirt")
        .component<ParticleSystem>("Twinkles", "the win makes the drain sparkle");
    contract.inKit<SpawnKit_7>("tip").tag("Tip", "Tip_7 removes the hint once steering begins");
    return contract;
}

} // namespace sq
