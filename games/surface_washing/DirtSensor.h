#pragma once
// A dirt sensor of the surface-washing levels (Sensor_2 and Sensor_6 are it): a trigger volume over
// one patch of dirt that counts the tool's first entry in each step. Only entries count: a tool
// that already rests inside when a step begins counts there after it has left and come in again.
//
// The sensor's object has a trigger collider and at least three children, used by index:
//   child 1  the dirt picture (deactivated when washed)
//   child 2  the foam ParticleSystem (plays when foamed, stops and finishes six times as fast when
//            washed)
// No fields in content. Private: toggle (counted in the foam step), toggle2 (counted in the wash
// step), the controller (SurfaceLevel on "GameController"), found at start.
//
// onTriggerEnter of a collider on an object tagged "Col":
//   step1 and not yet counted in it: Count + 1, the foam plays
//   then step2 and not yet counted in it: Count + 1, the dirt goes, the foam stops, and the sensor
//   is destroyed 2 s later
// Entries of anything else, and entries while neither step runs, change nothing.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class SurfaceLevel;

class DirtSensor : public Component {
public:
    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    void foam(SurfaceLevel& logic);
    void wash(SurfaceLevel& logic);

    bool toggle_ = false;
    bool toggle2_ = false;
    ComponentRef<SurfaceLevel> logic_;
};

} // namespace sq
