#pragma once
// The three hints (content class "Tip_1", on the object tagged "GameController"). A hint is a copy
// of the kit's tip element 0, 1 or 2 at the origin, tagged "Tip"; each tests its step once, when
// its wait ends, and a hint that was shown goes in the first frame after its step has ended.
//
//   hint  shown                                              ends with
//   1     1.5 s after start, fresh attempts only (CreateTip)  gameIsStarted1 (start pressed)
//   2     2.5 s into the detergent step (CreateTip2)          gameIsStarted2 (a bottle chosen)
//   3     1.5 s into the wash step (CreateTip3)               gameIsStarted3 (0.6 s of turning)
//
// The detergent hint's hand points at the wanted bottle (Detergent1-3 by Logic_1::gameVar): its
// child "Point" is placed over that bottle's centre on screen when the hint is made.
// No fields in content. Private: tipIsCreated1-3 (hint shown), toggle1-3 (its end was seen), the
// controller and kit found on creation on this object.
// Operations "CreateTip2" and "CreateTip3" (started by the controller's SetStep1 and SetStep2).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

#include <array>

namespace sq {

class Logic_1;
class SpawnKit_1;

class Tip_1 final : public Component {
public:
    static void describe(ClassBuilder<Tip_1>& c);

    void onCreate() override;
    void start() override;
    void update() override;
    void createTip2();
    void createTip3();

private:
    // HINT is 0, 1 or 2: wait WAIT s, then show it unless its step has ended.
    Sequence createTip(int hint, float wait);
    bool stepEnded(int hint) const;
    // Moves the detergent hint's "Point" over the bottle "Detergent<gameVar>" on screen.
    void pointAtWantedBottle(SceneObject hint);

    std::array<bool, 3> tipIsCreated_{};
    std::array<bool, 3> toggle_{};
    ComponentRef<Logic_1> logic_;
    ComponentRef<SpawnKit_1> spawnKit_;
};

} // namespace sq
