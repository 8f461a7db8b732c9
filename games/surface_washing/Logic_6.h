#pragma once
// The mirror's level controller (content class "Logic_6", on the object tagged "GameController"
// beside SpawnKit_6 and Tip_6): spray, then rag, over the bathroom mirror. The steps, fields and
// operations are SurfaceLevel's; 11 contacts end the foam step and 12 the wash step, whatever the
// wall (Amount is not used).
//
// start, in this order: LoadAds; the kit and the hint found; the surface at once, with no
// rotation: for the first three plays wall and floor of element mg6, later a wall and a floor each
// drawn from 1-3 on its own; the wall at (0, 0, 3), the floor at (0, -0.11, -0.15); the spray at
// (0, 2.75, 1.5); the label "LEVEL <level>"; the log line "MG6 = <mg6>". A missing wall or floor
// is logged and the rest is still made.
#include "games/surface_washing/SurfaceLevel.h"

namespace sq {

class Logic_6 final : public SurfaceLevel {
public:
    static constexpr int kLevel = 6;

    Logic_6() : SurfaceLevel(kSprayAndRag) {}
    static void describe(ClassBuilder<Logic_6>& c) { describeSurfaceLevel(c); }

    void start() override;

protected:
    int foamThreshold() const override { return variant().fixedFoamThreshold; }
    int washThreshold() const override { return variant().fixedWashThreshold; }
};

} // namespace sq
