#pragma once
// The hint of the tunnel run (content class "Tip_7", on the object tagged "GameController"). No
// content keys. Private: tipIsCreated, toggle (the hint's end was seen), Logic_7 and SpawnKit_7,
// found on creation on the object tagged "GameController".
//
//   start   CreateTip: 0.5 s later, unless steering has begun, a copy of the kit's tip at the
//           origin (tagged "Tip").
//   update  the first frame in which gameIsStarted or playerIsDead is seen: the hint goes, if it
//           was shown.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_7;
class SpawnKit_7;

class Tip_7 final : public Component {
public:
    static void describe(ClassBuilder<Tip_7>&) {}

    void onCreate() override;
    void start() override;
    void update() override;

private:
    Sequence createTip();

    bool tipIsCreated_ = false;
    bool toggle_ = false;
    ComponentRef<Logic_7> logic_;
    ComponentRef<SpawnKit_7> spawnKit_;
};

} // namespace sq
