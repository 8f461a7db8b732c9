#pragma once
// The hint of level 2 (content class "Tip_2", on the object tagged "GameController"): a SurfaceTip.
#include "games/surface_washing/SurfaceTip.h"

namespace sq {

class Tip_2 final : public SurfaceTip {
public:
    static void describe(ClassBuilder<Tip_2>& c) { describeSurfaceTip(c); }
};

} // namespace sq
