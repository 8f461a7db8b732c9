#pragma once
// The hint of the tunnel run (content class "Tip_7", on the object tagged "GameController"), a
// DelayedHint. No content keys. Private: Logic_7 and SpawnKit_7, found on creation on the object
// tagged "GameController"; without the controller the hint never shows.
//
//   start   0.5 s later, unless steering has begun, a copy of the kit's tip at the origin (tagged
//           "Tip").
//   update  the first frame in which gameIsStarted or playerIsDead is seen: the hint goes, if it
//           was shown.
#include "platform/scene/ComponentRef.h"
#include "shell/DelayedHint.h"

namespace sq {

class Logic_7;
class SpawnKit_7;

class Tip_7 final : public DelayedHint {
public:
    Tip_7();
    static void describe(ClassBuilder<Tip_7>&) {}

    void onCreate() override;

private:
    bool playHasBegun() const override;
    bool hintIsDone() const override;
    const TemplateRef* hintTemplate() const override;

    ComponentRef<Logic_7> logic_;
    ComponentRef<SpawnKit_7> spawnKit_;
};

} // namespace sq
