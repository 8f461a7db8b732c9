#pragma once
// A short-lived object that removes itself (content class "Destroy").
//
// Fields: time  0  seconds after start at which the object (with its children) is destroyed
#include "platform/scene/ComponentClass.h"

namespace sq {

class Destroy final : public Component {
public:
    static void describe(ClassBuilder<Destroy>& c);

    float time = 0.0f;

    void start() override;
};

} // namespace sq
