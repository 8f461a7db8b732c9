#pragma once
// The praise popup's word (content class "Whoop").
//
// Fields: whoopText  none  the Label to write (a path in the popup template)
// start  one of "EXCELLENT!", "PERFECT!", "AWESOME!", drawn at random, into whoopText (unset:
//        nothing). The popup's movement is its Motion's (praise variant).
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Label;

class Whoop final : public Component {
public:
    static void describe(ClassBuilder<Whoop>& c);

    ComponentRef<Label> whoopText;

    void start() override;
};

} // namespace sq
