#pragma once
// The customer's request in the speech cloud (content class "Cloud", on the cloud's text label).
//
// Fields (content keys, set in the cloud template of each mini-game):
//   mg1 ... mg6  false  which mini-game's request to write; several set: the last one stays;
//                       none set (mini-game 7): the template's text stays
// start  the Label on the same object gets the request: for mg1 one of five, drawn at random;
//        for mg2 ... mg6 their one request. No Label on the object: nothing is written.
#include "platform/scene/ComponentClass.h"

namespace sq {

class Cloud final : public Component {
public:
    static void describe(ClassBuilder<Cloud>& c);

    bool mg1 = false;
    bool mg2 = false;
    bool mg3 = false;
    bool mg4 = false;
    bool mg5 = false;
    bool mg6 = false;

    void start() override;
};

} // namespace sq
