#pragma once
// The sorting level's object kit (content class "SpawnKit_3", on the object tagged
// "GameController" beside Logic_3). Every field is a content key, empty by default; lists are
// indexed as written below, with the unused element 0 left null.
//   tip                  the hint (Tip_3), tagged "Tip"
//   character  [1..3]    the pleased customers placed at the end (Character)
//   content    [1..14]   the bottle arrangements, one per play, made at the origin: bottles
//                        tagged "Detergent" standing at slot positions (Detergent_3)
//   whoop                the praise popup
//   confetti   [0..1]    0 the praise burst, 1 the level ending's final burst (SpawnKit)
//   check                the check mark of the level ending (SpawnKit)
#include "shell/SpawnKit.h"

namespace sq {

class SpawnKit_3 final : public SpawnKit {
public:
    static void describe(ClassBuilder<SpawnKit_3>& c) {
        describeSpawnKit(c);
        c.field("tip", &SpawnKit_3::tip)
            .field("character", &SpawnKit_3::character)
            .field("content", &SpawnKit_3::content)
            .field("whoop", &SpawnKit_3::whoop);
    }

    TemplateRef tip;
    std::vector<TemplateRef> character;
    std::vector<TemplateRef> content;
    TemplateRef whoop;
};

} // namespace sq
