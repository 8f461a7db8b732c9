#pragma once
// The part of the two surface-washing kits (SpawnKit_2, SpawnKit_6) that the shared controller and
// hint copy: the hint, the praise popup and the two tools. Each kit names its tools after what they
// are (soap and shower, spray and rag) and hands them out through foamTool() and washTool().
//
// Fields (content keys, on the kit's object tagged "GameController"):
//   tip    none  the hint; its copy is tagged "Tip" (the hint is destroyed by that tag)
//   whoop  none  the praise popup, copied at the origin
//   and confetti / check of every kit (SpawnKit)
#include "shell/SpawnKit.h"

namespace sq {

class SurfaceKit : public SpawnKit {
public:
    TemplateRef tip;
    TemplateRef whoop;

    virtual const TemplateRef& foamTool() const = 0;
    virtual const TemplateRef& washTool() const = 0;

protected:
    template <class T> static void describeSurfaceKit(ClassBuilder<T>& c) {
        describeSpawnKit(c);
        c.template field<TemplateRef>("tip", &SurfaceKit::tip)
            .template field<TemplateRef>("whoop", &SurfaceKit::whoop);
    }
};

} // namespace sq
