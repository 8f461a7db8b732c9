#pragma once
// A dirt layout of the tiled floor (content class "Content_2", on the root of each of SpawnKit_2's
// content templates): tells the controller how many sensor contacts each step needs.
//
// Fields (content keys):
//   sensorAmount  0  contacts that end each step; the layout must hold at least this many dirt
//                    sensors, since a sensor counts once per step
// start  finds Logic_2 on "GameController" and sets its Amount := sensorAmount. An amount of 0 or
//        less is logged (no step of such a layout can end).
#include "platform/scene/ComponentClass.h"

namespace sq {

class Content_2 final : public Component {
public:
    static void describe(ClassBuilder<Content_2>& c) { c.field("sensorAmount", &Content_2::sensorAmount); }

    int sensorAmount = 0;

    void start() override;
};

} // namespace sq
