/*
 * Reads the dial's class-wide speed every frame, so a negative speed turns the object backwards.
 */
#include "games/washing_machine/Rotation_1.h"

#include "games/washing_machine/Spinner_1.h"
#include "platform/scene/Engine.h"

namespace sq {

void Rotation_1::update() {
    const float step = Spinner_1::speed * engine().time().deltaTime;
    if (spinner) {
        turnBy(step);
    }
    if (meshCol) {
        // At speed 540 and a 1/60 s frame, step is 9 and this adds 4.5.
        turnBy(step * 0.5f);
    }
}

void Rotation_1::turnBy(float degrees) const {
    SceneObject self = object();
    self.setLocalEulerAngles(Vec3(0.0f, 0.0f, self.localEulerAngles().z + degrees));
}

} // namespace sq
