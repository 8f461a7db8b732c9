#pragma once
// The hint of the surface-washing levels (Tip_2 and Tip_6 are it, on the object tagged
// "GameController"): a copy of the kit's tip at the origin, shown before each step if the player
// waits, and destroyed (by its tag "Tip") the first frame after the player has begun that step.
//
//   hint  shown                                           ends with
//   1     1.5 s after start (CreateTip)                    gameIsStarted1 (the first touch)
//   2     2.5 s after the foam step ended (CreateTip2)     gameIsStarted2 (the wash tool moved)
// A hint whose step began before its wait ended is never shown; the end of a step destroys one
// object tagged "Tip", and only if that step's hint was shown.
//
// No fields in content. Private: tipIsCreated, tipIsCreated2, toggle, toggle2, the controller
// (SurfaceLevel) and the kit (SurfaceKit) found on creation on "GameController".
// Operation "CreateTip2" (the controller starts it when the hand-over begins; it runs on this
// object).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class SurfaceKit;
class SurfaceLevel;

class SurfaceTip : public Component {
public:
    void onCreate() override;
    void start() override;
    void update() override;
    void createTip2();

protected:
    template <class T> static void describeSurfaceTip(ClassBuilder<T>& c) {
        c.operation("CreateTip2", &SurfaceTip::createTip2);
    }

private:
    Sequence createTip();
    Sequence createTip2Sequence();
    // A copy of the kit's tip at the origin; false without one.
    bool showTip();

    bool tipIsCreated_ = false;
    bool tipIsCreated2_ = false;
    bool toggle_ = false;
    bool toggle2_ = false;
    ComponentRef<SurfaceLevel> logic_;
    ComponentRef<SurfaceKit> spawnKit_;
};

} // namespace sq
