#pragma once
// What every moving part of the tunnel run does: tunnel segments (Tunnel_7) and obstacle and end
// pieces (Content_7) alike.
//
// Hooks:
//   onCreate     finds "WORLD ROTATION" by name, the child "Look" and Logic_7 on the object tagged
//                "GameController".
//   start        hangs the object under "WORLD ROTATION", keeping its place in the world, so it
//                turns with the steering, unless followsSteering() says it does not.
//   physicsStep  slides by -forward x speed x 0.02 in its own axes (towards -z at Logic_7's speed,
//                whatever its turn about z).
//   update       "Look" (what it shows) is drawn ahead by the time since the last step, so the
//                slide looks smooth at any frame rate (Slide.h).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Logic_7;

class SlidingPiece : public Component {
public:
    void onCreate() override;
    void start() override;
    void physicsStep() override;
    void update() override;

protected:
    // Whether the piece turns with the steering (hangs under "WORLD ROTATION").
    virtual bool followsSteering() const { return true; }

private:
    SceneObject worldRotation_;
    SceneObject look_;
    ComponentRef<Logic_7> logic_;
};

} // namespace sq
