#pragma once
// the mirror's dirt sensor (on each sensor of SpawnKit_6's walls): content class "Sensor_6", a DirtSensor.
#include "games/surface_washing/DirtSensor.h"

namespace sq {

class Sensor_6 final : public DirtSensor {
public:
    static void describe(ClassBuilder<Sensor_6>&) {}
};

} // namespace sq
