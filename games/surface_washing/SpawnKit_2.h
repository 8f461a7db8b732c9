#pragma once
// The tiled floor's object kit (content class "SpawnKit_2", on the object tagged "GameController").
// Fields (content keys, empty by default):
//   soap     the foam tool; its template is named "Soap" (found again as "Soap(Clone)")
//   shower   the wash tool; its template is named "Shower" ("Shower(Clone)")
//   content  [1..11] the dirt layouts, each with Content_2 on its root; element 0 is never chosen
//            (1-3 come on the first three plays, then one of 4-11 at random)
//   and tip, whoop (SurfaceKit), confetti, check (SpawnKit)
#include "games/surface_washing/SurfaceKit.h"

namespace sq {

class SpawnKit_2 final : public SurfaceKit {
public:
    static void describe(ClassBuilder<SpawnKit_2>& c) {
        describeSurfaceKit(c);
        c.field("soap", &SpawnKit_2::soap)
            .field("shower", &SpawnKit_2::shower)
            .field("content", &SpawnKit_2::content);
    }

    TemplateRef soap;
    TemplateRef shower;
    std::vector<TemplateRef> content;

    const TemplateRef& foamTool() const override { return soap; }
    const TemplateRef& washTool() const override { return shower; }
};

} // namespace sq
