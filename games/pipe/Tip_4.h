#pragma once
// The pipe level's hint (content class "Tip_4", on the object tagged "GameController"): a
// DelayedHint, a copy of the kit's tip at the origin (tagged "Tip") 1.5 s after the start unless
// play has begun by then (Logic_4 gameIsStarted, the first accepted tap), removed in the first
// frame in which play has begun.
//
// No fields in content. Private: the controller and kit found on creation on "GameController";
// without the controller the hint never shows.
// Hooks: onCreate finds them; start begins the 1.5 s wait; update removes the hint.
#include "platform/scene/ComponentRef.h"
#include "shell/DelayedHint.h"

namespace sq {

class Logic_4;
class SpawnKit_4;

class Tip_4 final : public DelayedHint {
public:
    Tip_4();
    static void describe(ClassBuilder<Tip_4>&) {}

    void onCreate() override;

private:
    bool playHasBegun() const override;
    const TemplateRef* hintTemplate() const override;

    ComponentRef<Logic_4> logic_;
    ComponentRef<SpawnKit_4> spawnKit_;
};

} // namespace sq
