#pragma once
// The tiled floor's level controller (content class "Logic_2", on the object tagged
// "GameController" beside SpawnKit_2 and Tip_2): soap, then shower, over a dirt layout.
// The steps, fields and operations are SurfaceLevel's; each step ends when Count reaches Amount,
// which the layout's Content_2 sets when the layout starts (until then, and for a layout that
// sets no positive amount, no step ends).
//
// start, in this order: LoadAds; the kit and the hint found; CreateContent begins (0.01 s later
// the layout: element mg2 of the kit's content for the first three plays, then one of 4-11 drawn
// at that moment, at the origin); the soap at (0, 0, -0.6); the label "LEVEL <level>"; the log
// line "MG2 = <mg2>".
#include "games/surface_washing/SurfaceLevel.h"

namespace sq {

class Logic_2 final : public SurfaceLevel {
public:
    static constexpr int kLevel = 2;

    Logic_2() : SurfaceLevel(kSoapAndShower) {}
    static void describe(ClassBuilder<Logic_2>& c) { describeSurfaceLevel(c); }

    void start() override;

protected:
    int foamThreshold() const override { return Amount; }
    int washThreshold() const override { return Amount; }

private:
    Sequence createContent();
};

} // namespace sq
