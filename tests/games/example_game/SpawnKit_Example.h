#pragma once
// The example mini-game's kit (content class "SpawnKit_Example"): the shared confetti and check,
// and `whoop`, the praise popup shown when the level is done.
#include "shell/SpawnKit.h"

namespace sq {

class SpawnKit_Example final : public SpawnKit {
public:
    static void describe(ClassBuilder<SpawnKit_Example>& c) {
        describeSpawnKit(c);
        c.field("whoop", &SpawnKit_Example::whoop);
    }

    TemplateRef whoop;
};

} // namespace sq
