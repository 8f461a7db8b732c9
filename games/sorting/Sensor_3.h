#pragma once
// A slot of the shelves (content class "Sensor_3", on the slot object, which has a trigger volume
// where a bottle stands). It tells the level whether the slot holds a bottle and of which kind.
//
// Fields (content keys; the component keeps them up to date, the scene leaves them at their
// defaults):
//   counter  0      bottles inside the trigger volume: each collider of an object tagged
//                   "Detergent" adds one on entry and takes one away on exit, never below 0;
//                   other colliders (a bottle's "Tag" collider, readers) are not counted, so a
//                   bottle's second collider or one passing through cannot empty an occupied slot
//   filled   false  the slot is occupied (counter above 0), set each frame
//   id       0      the kind of the last bottle seen staying inside; 0 while the slot is empty
// Hooks:
//   onTriggerEnter / Exit  count bottles in and out
//   onTriggerStay          a bottle inside: id := its Detergent_3 id
//   update                 filled := counter > 0; an empty slot's id := 0
// Read by Logic_3 (rows) and Reader_3 (free slots) in their frame calls.
#include "platform/scene/ComponentClass.h"

namespace sq {

class Sensor_3 final : public Component {
public:
    static void describe(ClassBuilder<Sensor_3>& c);

    int counter = 0;
    bool filled = false;
    int id = 0;

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void update() override;
};

} // namespace sq
