#pragma once
// The clean-up box behind the camera (content class "Destroy_7", on a box with a trigger collider
// in the scene). No content keys. onTriggerEnter destroys the object of the entering collider:
// every moving root carries a collider that reaches this box, so segments and pieces that have
// passed go with all their parts.
#include "platform/scene/ComponentClass.h"

namespace sq {

class Destroy_7 final : public Component {
public:
    static void describe(ClassBuilder<Destroy_7>&) {}

    void onTriggerEnter(Collider& other) override;
};

} // namespace sq
