#pragma once
// The vibration switch shown as two objects, one for on and one for off (content class
// "Buttons_Vibro").
//
// Fields (content keys): onGO (shown while vibration is on), offGO (shown while it is off)
// Class-wide: onoff, false at process start: true while this switch has vibration off. It drives
// the platform's haptic switch (Haptics::setEnabled), which silences every pulse of the game.
// Button_Vibro keeps a separate state: a scene uses one kind of switch.
//
// start              UpdateVibro: the haptic switch and the two objects follow onoff
// Operation "ToggleVibro": onoff inverted, UpdateVibro; switching vibration on gives a warning
//                    pulse, switching it off none
#include "platform/scene/ComponentClass.h"

namespace sq {

class Buttons_Vibro final : public Component {
public:
    static void describe(ClassBuilder<Buttons_Vibro>& c);
    static void registerStaticFields();

    SceneObject onGO;
    SceneObject offGO;
    static inline bool onoff = false;

    void start() override;
    void toggleVibro();
    void updateVibro();
};

} // namespace sq
