#pragma once
// The detergent drawer (content class "Container_1", on the drawer's collider): removes the liquid
// particles that reach it and gives the mix the colour of the liquid.
//
// Fields (content keys):
//   mixMat  none  the mix's material (a "liquidMix" material, tinted by "Color_F131E86B")
//   color   []    element N - 1 is the colour of bottle N's liquid (elements 0-2)
// onParticleCollision  per collision event, at most one particle of the liquid within 0.05 of the
//   hit point dies (ParticleRemoval); then, whether or not one died, a system on the object named
//   "Liquid1", "Liquid2" or "Liquid3" paints the mix with element 0, 1 or 2 of color.
#include "platform/particles/ParticleCollisionEvent.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"

#include <vector>

namespace sq {

class Material;

class Container_1 final : public Component {
public:
    static void describe(ClassBuilder<Container_1>& c);

    MaterialRef mixMat;
    std::vector<Color> color;

    void onCreate() override;
    void onParticleCollision(SceneObject particleSystemObject) override;

private:
    Material* mix_ = nullptr;
    std::vector<ParticleCollisionEvent> events_;
};

} // namespace sq
