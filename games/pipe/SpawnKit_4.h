#pragma once
// The pipe level's object kit (content class "SpawnKit_4", on the object tagged "GameController"
// beside Logic_4 and Tip_4): the templates the level copies. Every field is a content key, empty by
// default.
//   tip            the hint (Tip_4), tagged "Tip"
//   content [0..12] the pipe layouts (Logic_4); element 0 is never chosen and stays null; 1-10 by
//                  the counter, 6-12 drawn from 11 plays on
//   whoop          the praise popup (Whoop)
//   confetti [0..1] 0 the burst at the solve, 1 the level ending's final burst (SpawnKit)
//   check          the check mark of the level ending (SpawnKit)
#include "shell/SpawnKit.h"

namespace sq {

class SpawnKit_4 final : public SpawnKit {
public:
    static void describe(ClassBuilder<SpawnKit_4>& c) {
        describeSpawnKit(c);
        c.field("tip", &SpawnKit_4::tip)
            .field("content", &SpawnKit_4::content)
            .field("whoop", &SpawnKit_4::whoop);
    }

    TemplateRef tip;
    std::vector<TemplateRef> content;
    TemplateRef whoop;
};

} // namespace sq
