#pragma once
// Where an evaluated clip writes its values, implemented by the scene layer. `target` is an
// index given by AnimationTargetResolver::resolve; `axis` is 0..2 (x, y, z), `channel` 0..3
// (r, g, b, a), `property` a number given by AnimationTargetResolver::materialPropertyId.
//
// Every curve of the playing clip writes its channel once per evaluation, in the clip's curve
// order, including values that have not changed (the sink may skip same-value writes). A call
// only changes the one channel it names; the other channels keep what they hold.
// The sink must not call back into the player or animator that is writing to it.
namespace sq {

class AnimationSink {
public:
    virtual ~AnimationSink() = default;

    virtual void setPositionChannel(int target, int axis, float value) = 0; // local position
    // Local Euler angles in degrees, applied z, then x, then y (quatFromEuler). The scene keeps
    // each object's angles as last set so that one axis can change without the others drifting.
    virtual void setRotationChannel(int target, int axis, float degrees) = 0;
    virtual void setScaleChannel(int target, int axis, float value) = 0; // local scale
    virtual void setActive(int target, bool active) = 0;
    // The renderer's first material (a shared asset: every renderer using it changes).
    virtual void setMaterialFloat(int target, int property, float value) = 0;
    virtual void setMaterialColorChannel(int target, int property, int channel, float value) = 0;
    virtual void setImageColorChannel(int target, int channel, float value) = 0; // UI image colour
};

} // namespace sq
