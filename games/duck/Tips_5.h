#pragma once
// The hold hint (content class "Tips_5", on the object tagged "GameController"): 1.5 s after start,
// unless play has begun, a copy of the kit's tip at the origin (tagged "Tip"); it goes in the first
// frame in which gameIsStarted is seen.
//
// No content fields. Private: tipIsCreated, toggle (the start of play has been seen), and the
// controller and kit found on creation on the object tagged "GameController".
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_5;
class SpawnKit_5;

class Tips_5 final : public Component {
public:
    static constexpr float kWait = 1.5f;

    static void describe(ClassBuilder<Tips_5>& c);

    void onCreate() override;
    void start() override;
    void update() override;

private:
    Sequence createTip();

    bool tipIsCreated_ = false;
    bool toggle_ = false;
    ComponentRef<Logic_5> logic_;
    ComponentRef<SpawnKit_5> spawnKit_;
};

} // namespace sq
