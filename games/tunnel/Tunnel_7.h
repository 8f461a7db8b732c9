#pragma once
// A tunnel segment (content class "Tunnel_7", on the root of the kit's tunnel template and of the
// segments placed in the scene; the root is tagged "Tunnel" and carries the collider that the
// making box and the clean-up box see). No content keys. It slides and turns with the steering
// as every moving part does (SlidingPiece.h).
#include "games/tunnel/SlidingPiece.h"

namespace sq {

class Tunnel_7 final : public SlidingPiece {
public:
    static void describe(ClassBuilder<Tunnel_7>&) {}
};

} // namespace sq
