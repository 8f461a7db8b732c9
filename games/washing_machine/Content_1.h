#pragma once
// A laundry variant (content class "Content_1", on each of the kit's content templates): sparkles
// 1.5 s after the level is complete.
//
// Fields (content keys):
//   twinkles  none  the sparkle ParticleSystem (a path in the template)
// start   finds the controller on "GameController"; twinkles stops.
// update  the first frame that sees levelComplete starts PlayTwinkles: 1.5 s later twinkles plays.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_1;
class ParticleSystem;

class Content_1 final : public Component {
public:
    static void describe(ClassBuilder<Content_1>& c);

    ComponentRef<ParticleSystem> twinkles;

    void start() override;
    void update() override;

private:
    Sequence playTwinkles();

    ComponentRef<Logic_1> logic_;
    bool toggle_ = false;
};

} // namespace sq
