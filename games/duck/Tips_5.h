#pragma once
// The hold hint (content class "Tips_5", on the object tagged "GameController"): a DelayedHint.
// 1.5 s after start, unless play has begun, a copy of the kit's tip at the origin (tagged "Tip");
// it goes in the first frame in which gameIsStarted is seen.
//
// No content fields. Private: the controller and kit found on creation on the object tagged
// "GameController"; without the controller the hint never shows.
#include "platform/scene/ComponentRef.h"
#include "shell/DelayedHint.h"

namespace sq {

class Logic_5;
class SpawnKit_5;

class Tips_5 final : public DelayedHint {
public:
    static constexpr float kWait = 1.5f;

    Tips_5() : DelayedHint(kWait) {}
    static void describe(ClassBuilder<Tips_5>& c);

    void onCreate() override;

private:
    bool playHasBegun() const override;
    const TemplateRef* hintTemplate() const override;

    ComponentRef<Logic_5> logic_;
    ComponentRef<SpawnKit_5> spawnKit_;
};

} // namespace sq
