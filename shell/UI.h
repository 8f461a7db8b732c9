#pragma once
// The interface holder of a mini-game scene (content class "UI"; one per scene, found as the
// scene's single UI). No behaviour of its own.
//
// Fields (content keys, set in the scene):
//   lose_ui      none   the lose panel; mini-games 1, 5 and 7 activate it when the player fails
//   settings_ui  none   the settings panel
//   isSettings   false  true while the settings panel is open (Buttons); the touch handlers of
//                       mini-games 1 to 6 ignore input while it is set, the tunnel steering does not
#include "platform/scene/ComponentClass.h"

namespace sq {

class UI final : public Component {
public:
    static void describe(ClassBuilder<UI>& c);

    SceneObject lose_ui;
    SceneObject settings_ui;
    bool isSettings = false;
};

} // namespace sq
