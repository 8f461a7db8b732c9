#pragma once
// The hint of level 6 (content class "Tip_6", on the object tagged "GameController"): a SurfaceTip.
#include "games/surface_washing/SurfaceTip.h"

namespace sq {

class Tip_6 final : public SurfaceTip {
public:
    static void describe(ClassBuilder<Tip_6>& c) { describeSurfaceTip(c); }
};

} // namespace sq
