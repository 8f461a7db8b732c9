#pragma once
// An obstacle piece or the end piece (content class "Content_7", on the root of each of the kit's
// content templates and of its polo template).
//
// Fields (content keys):
//   polo  false  true on the end piece only: it does not hang under "WORLD ROTATION", so the
//                steering does not turn it
//
// Hooks:
//   onCreate     finds "WORLD ROTATION" by name and Logic_7 on the object tagged "GameController".
//   start        an obstacle piece hangs itself under "WORLD ROTATION", keeping its place in the
//                world.
//   physicsStep  slides by -forward x speed x 0.02 in its own axes (towards -z at Logic_7's
//                speed, whatever its turn about z).
//   update       its child "Look" (what it shows) is drawn ahead by the time since the last step,
//                so the slide looks smooth at any frame rate (Slide.h).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_7;

class Content_7 final : public Component {
public:
    static void describe(ClassBuilder<Content_7>& c) { c.field("polo", &Content_7::polo); }

    bool polo = false;

    void onCreate() override;
    void start() override;
    void physicsStep() override;
    void update() override;

private:
    SceneObject worldRotation_;
    SceneObject look_;
    ComponentRef<Logic_7> logic_;
};

} // namespace sq
