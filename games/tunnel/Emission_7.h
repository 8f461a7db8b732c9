#pragma once
// A trigger box of the tunnel run (content class "Emission_7", on a box with a trigger collider
// placed in the scene). Each flag gives the box one job; a box may have several.
//
// Fields (content keys):
//   tunnel   false  a "Tunnel" entering makes the next segment at (0, 0, 10), no rotation
//   content  false  a "Content" entering makes the next obstacle piece at (0, 0, 6), one of content
//                   0-2 at random, turned about z by a random 0-360 degrees; none once the end
//                   piece was made
//   count    false  a "Content" entering counts one passed piece (Logic_7.Count)
//   polo     false  an "Object" entering (the end piece at its mark) completes the level: the
//                   completion sequence runs on this component, for the first arrival only
// Private: Logic_7 and SpawnKit_7, found on creation on the object tagged "GameController".
//
// onTriggerEnter tests the entering collider's tag against the flags in the order above; every test
// that holds acts. A box must cover the whole turned cross-section, and must not overlap the copy
// it makes, else it would make one in every physics step.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_7;
class SpawnKit_7;

class Emission_7 final : public Component {
public:
    static void describe(ClassBuilder<Emission_7>& c);

    bool tunnel = false;
    bool content = false;
    bool count = false;
    bool polo = false;

    void onCreate() override;
    void onTriggerEnter(Collider& other) override;

private:
    ComponentRef<Logic_7> logic_;
    ComponentRef<SpawnKit_7> spawnKit_;
};

} // namespace sq
