#pragma once
// A bottle of the sorting level (content class "Detergent_3", on the bottle's root, which is tagged
// "Detergent" and carries the bottle's own collider; a child collider tagged "Tag" is what the drop
// readers see while the bottle is carried).
//
// Fields (content keys, set in the bottle templates):
//   id  0  the bottle's kind; kinds 1, 2 and 3 make a sorted row, any other kind is a distractor
// The slot sensor reads it while the bottle stands in the slot (Sensor_3).
#include "platform/scene/ComponentClass.h"

namespace sq {

class Detergent_3 final : public Component {
public:
    static void describe(ClassBuilder<Detergent_3>& c) { c.field("id", &Detergent_3::id); }

    int id = 0;
};

} // namespace sq
