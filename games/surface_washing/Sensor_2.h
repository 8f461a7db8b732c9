#pragma once
// the tiled floor's dirt sensor (on each sensor of SpawnKit_2's dirt layouts): content class "Sensor_2", a
// DirtSensor.
#include "games/surface_washing/DirtSensor.h"

namespace sq {

class Sensor_2 final : public DirtSensor {
public:
    static void describe(ClassBuilder<Sensor_2>&) {}
};

} // namespace sq
