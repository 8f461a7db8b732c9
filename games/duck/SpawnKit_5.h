#pragma once
// The duck run's object kit (content class "SpawnKit_5", on the object tagged "GameController"
// beside Logic_5): the templates the level copies. Every field is a content key, empty by default.
//   tip           the hint (Tips_5); its copy is tagged "Tip"
//   content [0..] the courses; Logic_5 picks element 1 to 8 (0 is never picked), each copied at the
//                 origin: boats with Boat_5 and the finish with Finish_5
//   whoop         the praise popup (Logic_5's Whoop)
//   confetti      [0] the burst at the praise, [1] the level ending's final burst (SpawnKit)
//   check         the check mark of the level ending (SpawnKit)
#include "shell/SpawnKit.h"

namespace sq {

class SpawnKit_5 final : public SpawnKit {
public:
    static void describe(ClassBuilder<SpawnKit_5>& c) {
        describeSpawnKit(c);
        c.field("tip", &SpawnKit_5::tip)
            .field("content", &SpawnKit_5::content)
            .field("whoop", &SpawnKit_5::whoop);
    }

    TemplateRef tip;
    std::vector<TemplateRef> content;
    TemplateRef whoop;
};

} // namespace sq
