/*
 * Uses one static flag as the source for the haptic switch and for which of two objects is active.
 * updateVibro pushes it to all three at start and after each toggle, so a new scene applies the
 * last choice again.
 */
#include "shell/Buttons_Vibro.h"

#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"
#include "shell/RegisterStatic.h"

namespace sq {

void Buttons_Vibro::describe(ClassBuilder<Buttons_Vibro>& c) {
    c.field("onGO", &Buttons_Vibro::onGO)
        .field("offGO", &Buttons_Vibro::offGO)
        .operation("ToggleVibro", &Buttons_Vibro::toggleVibro);
}

void Buttons_Vibro::registerStaticFields() {
    registerStatic("Buttons_Vibro", "onoff", onoff, false);
}

void Buttons_Vibro::start() {
    updateVibro();
}

void Buttons_Vibro::updateVibro() {
    Haptics::setEnabled(!onoff);
    onGO.setActive(!onoff);
    offGO.setActive(onoff);
}

void Buttons_Vibro::toggleVibro() {
    // Read before the inversion, because onoff true here means vibration was off until this press.
    const bool switchingOn = onoff;
    onoff = !onoff;
    updateVibro();
    // The pulse tells the player vibration is back
    if (switchingOn) {
        if (Haptics* haptics = engine().facility<Haptics>()) {
            haptics->warning();
        }
    }
}

} // namespace sq
