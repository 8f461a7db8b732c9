/*
 * Blends an image's colour towards a fixed tint at one of four speeds, each switched by its own
 * flag. start looks up the Image once, and update passes it through step for each flag that is
 * set, so flags set together act one after another on the same opacity within a frame.
 */
#include "shell/FadeScreen.h"

#include "platform/scene/Engine.h"
#include "platform/ui/scene/Image.h"

#include <algorithm>

namespace sq {

namespace {

// The tint's colour, whatever the image had.
constexpr float kTintRed = 0.25f;
constexpr float kTintGreen = 0.25f;
constexpr float kTintBlue = 0.32f;

struct Fade {
    float target;
    float rate; // per second
};
constexpr Fade kIn{1.0f, 14.0f};
constexpr Fade kOut{0.0f, 6.0f};
constexpr Fade kInHalf{0.3f, 4.0f};
constexpr Fade kOutHalf{0.3f, 2.0f};

void step(Image& image, Fade fade, float deltaTime) {
    const float a = image.color().a;
    // The clamp keeps a long frame from overshooting: at 14 per second a frame of 0.1 s gives 1.4,
    // cut to 1, which lands on the target.
    const float t = std::clamp(deltaTime * fade.rate, 0.0f, 1.0f);
    image.setColor(Color{kTintRed, kTintGreen, kTintBlue, a + (fade.target - a) * t});
}

} // namespace

void FadeScreen::describe(ClassBuilder<FadeScreen>& c) {
    c.field("fadeIn", &FadeScreen::fadeIn)
        .field("fadeOut", &FadeScreen::fadeOut)
        .field("fadeInHalf", &FadeScreen::fadeInHalf)
        .field("fadeOutHalf", &FadeScreen::fadeOutHalf);
}

void FadeScreen::start() {
    image_ = object().getComponent<Image>();
}

void FadeScreen::update() {
    Image* image = image_.get();
    if (image == nullptr) {
        return;
    }
    const float dt = engine().time().deltaTime;
    if (fadeIn) {
        step(*image, kIn, dt);
    }
    if (fadeOut) {
        step(*image, kOut, dt);
    }
    if (fadeInHalf) {
        step(*image, kInHalf, dt);
    }
    if (fadeOutHalf) {
        step(*image, kOutHalf, dt);
    }
}

} // namespace sq
