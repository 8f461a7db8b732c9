#pragma once
// The check mark's job label (content class "Check"), created by the level ending.
//
// Fields: checkText  none  the Label to write (a path in the check-mark template)
// start  by Achievement::gameID: 1 writes "Laundry", 2 to 6 write "Wash Mirror", any other value
//        (mini-game 7) leaves the template's text. Unset checkText: nothing.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Label;

class Check final : public Component {
public:
    static void describe(ClassBuilder<Check>& c);

    ComponentRef<Label> checkText;

    void start() override;
};

} // namespace sq
