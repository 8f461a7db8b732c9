#pragma once
// The part of every mini-game's object kit (SpawnKit_1 ... SpawnKit_7) that the level ending
// uses. A SpawnKit_N derives from this and adds its own templates (tip, whoop, ...):
//
//   class SpawnKit_3 final : public SpawnKit {
//   public:
//       static void describe(ClassBuilder<SpawnKit_3>& c) {
//           describeSpawnKit(c);
//           c.field("tip", &SpawnKit_3::tip).field("whoop", &SpawnKit_3::whoop);
//       }
//       TemplateRef tip;
//       TemplateRef whoop;
//   };
//
// Fields (content keys; the kit's templates set them):
//   confetti  []    confetti bursts: element 0 the level's own praise moment, element 1 the final
//                   burst of the level ending
//   check     none  the check mark (its Check component writes the job label)
// The kit sits on the object tagged "GameController", beside the level's Logic_N.
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"

#include <vector>

namespace sq {

class SpawnKit : public Component {
public:
    std::vector<TemplateRef> confetti;
    TemplateRef check;

protected:
    template <class T> static void describeSpawnKit(ClassBuilder<T>& c) {
        c.template field<std::vector<TemplateRef>>("confetti", &SpawnKit::confetti)
            .template field<TemplateRef>("check", &SpawnKit::check);
    }
};

} // namespace sq
