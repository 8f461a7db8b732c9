#include "shell/Check.h"

#include "platform/ui/scene/Label.h"
#include "shell/Achievement.h"

namespace sq {

void Check::describe(ClassBuilder<Check>& c) {
    c.field("checkText", &Check::checkText);
}

void Check::start() {
    Label* label = checkText.get();
    if (label == nullptr) {
        return;
    }
    // The job of the mini-game just finished; mini-game 7 keeps the template's text
    if (Achievement::gameID == 1) {
        label->setText("Laundry");
    } else if (Achievement::gameID >= 2 && Achievement::gameID <= 6) {
        label->setText("Wash Mirror");
    }
}

} // namespace sq
