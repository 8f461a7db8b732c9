#pragma once
// A tunnel segment (content class "Tunnel_7", on the root of the kit's tunnel template and of the
// segments placed in the scene; the root is tagged "Tunnel" and carries the collider that the
// making box and the clean-up box see). No content keys.
//
// Hooks:
//   onCreate     finds "WORLD ROTATION" by name and Logic_7 on the object tagged "GameController".
//   start        hangs the segment under "WORLD ROTATION", keeping its place in the world, so it
//                turns with the steering.
//   physicsStep  slides by -forward x speed x 0.02 in its own axes: the world only turns about z,
//                so this is a straight slide towards -z at Logic_7's speed.
//   update       its child "Look" (what it shows) is drawn ahead by the time since the last step,
//                so the slide looks smooth at any frame rate (Slide.h).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_7;

class Tunnel_7 final : public Component {
public:
    static void describe(ClassBuilder<Tunnel_7>&) {}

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
