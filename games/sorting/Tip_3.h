#pragma once
// The sorting level's hint (content class "Tip_3", on the object tagged "GameController"): a copy
// of the kit's tip at the origin, tagged "Tip", shown 1.5 s after the start unless play has begun
// (Logic_3 gameIsStarted), and removed in the first frame that sees play begun.
//
// No fields in content. Private: tipIsCreated, toggle (the start of play was seen), the controller
// and kit found on creation on "GameController".
// Operation "CreateTip" (started at start).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_3;
class SpawnKit_3;

class Tip_3 final : public Component {
public:
    static void describe(ClassBuilder<Tip_3>& c);

    void onCreate() override;
    void start() override;
    void update() override;
    void createTip();

private:
    Sequence createTipSequence();

    bool tipIsCreated_ = false;
    bool toggle_ = false;
    ComponentRef<Logic_3> logic_;
    ComponentRef<SpawnKit_3> spawnKit_;
};

} // namespace sq
