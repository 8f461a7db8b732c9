#pragma once
// An obstacle piece or the end piece (content class "Content_7", on the root of each of the kit's
// content templates and of its polo template). It slides as every moving part does
// (SlidingPiece.h).
//
// Fields (content keys):
//   polo  false  true on the end piece only: it does not hang under "WORLD ROTATION", so the
//                steering does not turn it
#include "games/tunnel/SlidingPiece.h"

namespace sq {

class Content_7 final : public SlidingPiece {
public:
    static void describe(ClassBuilder<Content_7>& c) { c.field("polo", &Content_7::polo); }

    bool polo = false;

protected:
    // The end piece stays at the scene's root: the steering does not turn it
    bool followsSteering() const override { return !polo; }
};

} // namespace sq
