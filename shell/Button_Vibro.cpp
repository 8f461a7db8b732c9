/*
 * Inverts the platform's haptic switch and shows one of two pictures. The picture follows the
 * static onoff and vibroImageNum, not the haptic switch, so a button created in a later scene
 * starts with the last picture chosen.
 */
#include "shell/Button_Vibro.h"

#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "platform/ui/scene/Image.h"
#include "shell/RegisterStatic.h"

namespace sq {

void Button_Vibro::describe(ClassBuilder<Button_Vibro>& c) {
    c.field("sprites", &Button_Vibro::sprites).operation("Toggle", &Button_Vibro::toggle);
}

void Button_Vibro::registerStaticFields() {
    registerStatic("Button_Vibro", "onoff", onoff, false);
    registerStatic("Button_Vibro", "vibroImageNum", vibroImageNum, 0);
}

void Button_Vibro::onCreate() {
    vibroImage_ = object().getComponent<Image>();
    showPicture(vibroImageNum);
}

void Button_Vibro::showPicture(int index) const {
    Image* image = vibroImage_.get();
    // A negative index is rejected before the cast to size_t would turn it into a huge position.
    if (image == nullptr || index < 0 || index >= static_cast<int>(sprites.size())) {
        return;
    }
    image->setPicture(sprites[static_cast<std::size_t>(index)]);
}

void Button_Vibro::toggle() {
    // The switch is inverted, not set from onoff: the pulse is felt only when vibration came on
    Haptics::setEnabled(!Haptics::enabled());
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->warning();
    }
    onoff = !onoff;
    // From the initial false, the first toggle gives picture 1 and the second gives picture 0
    // again.
    vibroImageNum = onoff ? 1 : 0;
    showPicture(vibroImageNum);
}

} // namespace sq
