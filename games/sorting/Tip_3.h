#pragma once
// The sorting level's hint (content class "Tip_3", on the object tagged "GameController"): a
// DelayedHint, a copy of the kit's tip at the origin, tagged "Tip", shown 1.5 s after the start
// unless play has begun (Logic_3 gameIsStarted), and removed in the first frame that sees play
// begun.
//
// No fields in content. Private: the controller and kit found on creation on "GameController";
// without the controller the hint never shows.
// Operation "CreateTip" (started at start).
#include "platform/scene/ComponentRef.h"
#include "shell/DelayedHint.h"

namespace sq {

class Logic_3;
class SpawnKit_3;

class Tip_3 final : public DelayedHint {
public:
    Tip_3();
    static void describe(ClassBuilder<Tip_3>& c);

    void onCreate() override;

private:
    bool playHasBegun() const override;
    const TemplateRef* hintTemplate() const override;

    ComponentRef<Logic_3> logic_;
    ComponentRef<SpawnKit_3> spawnKit_;
};

} // namespace sq
