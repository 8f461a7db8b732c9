#pragma once
// The mirror's object kit (content class "SpawnKit_6", on the object tagged "GameController").
// Fields (content keys, empty by default):
//   spray  the foam tool; its template is named "Spray" (found again as "Spray(Clone)")
//   rag    the wash tool; its template is named "Rag" ("Rag(Clone)")
//   wall   [1..3] the walls around the mirror, with the dirt sensors on the glass; element 0 is
//          never chosen
//   floor  [1..3] the floors in front of it; element 0 is never chosen
//   and tip, whoop (SurfaceKit), confetti, check (SpawnKit)
#include "games/surface_washing/SurfaceKit.h"

namespace sq {

class SpawnKit_6 final : public SurfaceKit {
public:
    static void describe(ClassBuilder<SpawnKit_6>& c) {
        describeSurfaceKit(c);
        c.field("spray", &SpawnKit_6::spray)
            .field("rag", &SpawnKit_6::rag)
            .field("wall", &SpawnKit_6::wall)
            .field("floor", &SpawnKit_6::floor);
    }

    TemplateRef spray;
    TemplateRef rag;
    std::vector<TemplateRef> wall;
    std::vector<TemplateRef> floor;

    const TemplateRef& foamTool() const override { return spray; }
    const TemplateRef& washTool() const override { return rag; }
};

} // namespace sq
