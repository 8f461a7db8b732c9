#pragma once
// The pipe level's hint (content class "Tip_4", on the object tagged "GameController"): a copy of
// the kit's tip at the origin (tagged "Tip") 1.5 s after the start unless play has begun by then,
// removed in the first frame in which play has begun.
//
// No fields in content. Private: tipIsCreated (the hint was shown), toggle (the start of play was
// seen), the controller and kit found on creation on "GameController".
// Hooks: onCreate finds them; start begins CreateTip (the 1.5 s wait); update removes the hint.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_4;
class SpawnKit_4;

class Tip_4 final : public Component {
public:
    static void describe(ClassBuilder<Tip_4>&) {}

    void onCreate() override;
    void start() override;
    void update() override;

private:
    Sequence createTip();

    bool tipIsCreated_ = false;
    bool toggle_ = false;
    ComponentRef<Logic_4> logic_;
    ComponentRef<SpawnKit_4> spawnKit_;
};

} // namespace sq
