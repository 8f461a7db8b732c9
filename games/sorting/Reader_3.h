#pragma once
// A drop reader of the sorting level (content class "Reader_3", on an object tagged "Reader" with
// a trigger BoxCollider in front of its slot, at the carry depth). Logic_3 enables the box only
// while a bottle is carried, so only the carried bottle's "Tag" collider reaches it.
//
// Fields (content keys):
//   checkpoint  none  the slot this reader serves (an object with Sensor_3)
// Private: the drag input (Touch_3 on the object tagged "MainCamera"), found at start.
// Hooks:
//   onTriggerEnter  a collider tagged "Tag" entered while the slot is free: the drag input's
//                   dropPos := the slot's position
// Lay the box out so that it touches no slot's trigger and no bottle standing in a slot.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Touch_3;

class Reader_3 final : public Component {
public:
    static void describe(ClassBuilder<Reader_3>& c);

    SceneObject checkpoint;

    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    ComponentRef<Touch_3> dragScript_;
};

} // namespace sq
