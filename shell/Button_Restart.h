#pragma once
// The lose panel's restart button (content class "Button_Restart").
//
// Operation "Restart": ShowAd on the scene's InterstitialAd, then the running scene is loaded
// again by its number; nothing is counted or saved. A scene without an advert still restarts.
#include "platform/scene/ComponentClass.h"

namespace sq {

class Button_Restart final : public Component {
public:
    static void describe(ClassBuilder<Button_Restart>& c);

    void restart();
};

} // namespace sq
