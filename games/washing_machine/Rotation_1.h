#pragma once
// Turns its object about its local z axis with the dial's speed (content class "Rotation_1", on the
// drum and the parts that turn with it).
//
// Fields (content keys):
//   spinner  false  turn at the dial's full speed (the drum)
//   meshCol  false  turn at half the speed
// update  each set flag adds its share of Spinner_1::speed x the frame's time to the local z angle
//         (read back in 0-360) and sets the local x and y angles to 0; both set turn 1.5 times.
#include "platform/scene/ComponentClass.h"

namespace sq {

class Rotation_1 final : public Component {
public:
    static void describe(ClassBuilder<Rotation_1>& c) {
        c.field("spinner", &Rotation_1::spinner).field("meshCol", &Rotation_1::meshCol);
    }

    bool spinner = false;
    bool meshCol = false;

    void update() override;

private:
    void turnBy(float degrees) const;
};

} // namespace sq
