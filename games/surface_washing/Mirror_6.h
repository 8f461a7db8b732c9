#pragma once
// The bathroom mirror (content class "Mirror_6", on the mirror's glass in the scene itself, so that
// PlayerCam can name the main camera). Each frame it turns MirrorCam, a camera that draws into the
// render texture the glass shows, so that it looks out of the mirror along the player's view
// reflected in the glass: the player sees the room behind them mirrored, and the picture follows
// the view as the camera moves.
//
// Fields (content keys):
//   MirrorCam  none  the mirror's camera (a child of the mirror, whose local rotation is written
//                    every frame)
//   PlayerCam  none  the player's camera, whose world position is read every frame
// The mirror's object faces the room along its -z (with no rotation it hangs on a wall whose room
// lies towards -z), and the glass shows the texture flipped left to right.
//
// update: CalculateRotation. Either reference empty: nothing.
// Operation "CalculateRotation":
//   d := PlayerCam's position - the mirror's position, normalised ((0, 0, 0) when 0.00001 long or
//   shorter); q := the rotation looking along d with the world's up; e := the mirror's world
//   Euler angles - those of q, angle by angle, both read in [0, 360); MirrorCam's local rotation
//   := the rotation of the angles e.
#include "platform/scene/ComponentClass.h"

namespace sq {

class Mirror_6 final : public Component {
public:
    static void describe(ClassBuilder<Mirror_6>& c);

    SceneObject MirrorCam;
    SceneObject PlayerCam;

    void update() override;
    void calculateRotation();
};

} // namespace sq
