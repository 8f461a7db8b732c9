/*
 * Binds the three content keys to the members of the same names.
 */
#include "shell/UI.h"

namespace sq {

void UI::describe(ClassBuilder<UI>& c) {
    c.field("lose_ui", &UI::lose_ui)
        .field("settings_ui", &UI::settings_ui)
        .field("isSettings", &UI::isSettings);
}

} // namespace sq
