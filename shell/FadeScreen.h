#pragma once
// A full-screen tint that fades (content class "FadeScreen", beside an Image).
//
// Fields (content keys): fadeIn, fadeOut, fadeInHalf, fadeOutHalf (all false)
// update  for each set flag, in that order, the image's colour becomes (0.25, 0.25, 0.32) with
//         opacity a + (target - a) * t, t = frame time * rate limited to 0..1:
//           fadeIn 1 at 14/s, fadeOut 0 at 6/s, fadeInHalf 0.3 at 4/s, fadeOutHalf 0.3 at 2/s
//         It closes in on the target and never switches itself off. No Image: nothing.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Image;

class FadeScreen final : public Component {
public:
    static void describe(ClassBuilder<FadeScreen>& c);

    bool fadeIn = false;
    bool fadeOut = false;
    bool fadeInHalf = false;
    bool fadeOutHalf = false;

    void start() override;
    void update() override;

private:
    ComponentRef<Image> image_;
};

} // namespace sq
