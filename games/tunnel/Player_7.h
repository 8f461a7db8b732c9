#pragma once
// The capsule (content class "Player_7", on the object tagged "Player", whose own collider is a
// trigger sphere). No content keys. Private: Logic_7 and SpawnKit_7, found on creation on the
// object tagged "GameController".
//
// physicsStep:
//   while the capsule lives (playerIsDead false) the object named "Capsule" rolls 10 degrees about
//   the world x axis; once the level is complete the capsule flies towards the object tagged
//   "Object" at 3 units a second until it is within 1 unit of it.
// onTriggerEnter, by the other collider's tag:
//   "Obstacle"  a crash, unless the level is already complete (the capsule then flies through the
//               leftovers to the end piece): speed 0, playerIsDead, the lose panel of the scene's
//               UI at once, the burst where the obstacle was, capsule and obstacle destroyed, a
//               heavy pulse.
//   "Sensor"    the capsule reaches the end piece: the "Object" shakes (1, 1, 10 degrees over
//               0.5 s), playerIsDead (no lose panel), the capsule destroyed, a heavy pulse.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_7;
class SpawnKit_7;

class Player_7 final : public Component {
public:
    static void describe(ClassBuilder<Player_7>&) {}

    void onCreate() override;
    void physicsStep() override;
    void onTriggerEnter(Collider& other) override;

private:
    void crash(SceneObject obstacle, Logic_7& logic);
    void useUp(Logic_7& logic);

    ComponentRef<Logic_7> logic_;
    ComponentRef<SpawnKit_7> spawnKit_;
};

} // namespace sq
