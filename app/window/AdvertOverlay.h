#pragma once
// The desktop's test advert: while the advert simulator shows an advert, a full-screen card over
// the game, clearly marked "TEST ADVERT", with a countdown of kCloseSeconds and then a close
// button; a click on it closes the advert (AdSimulator::closeShown). The game is paused behind it
// (the services' system pauses it while an advert shows).
//
// Drawn as interface quads after every other contributor, so it covers the game's interface too.
// Sizes follow the drawable, from the 1080 x 1920 reference. Text comes from the interface's font
// atlas. Steady frames allocate nothing (the layouts keep their buffers).
#include "platform/input/Input.h"
#include "platform/render/scene/RenderContributor.h"
#include "platform/ui/TextLayout.h"

#include <string>
#include <string_view>

namespace sq {

class AdSimulator;
class UISystem;

class AdvertOverlay final : public RenderContributor {
public:
    static constexpr float kCloseSeconds = 3.0f;

    // INTERFACE gives the font, INPUT the screen size; all must outlive the overlay.
    AdvertOverlay(AdSimulator& simulator, UISystem& interface, const Input& input)
        : simulator_(simulator), interface_(interface), input_(input) {}

    bool showing() const;
    // Real time passes (the game's time stands still behind the advert).
    void advance(float realSeconds);
    // A click or touch at a screen point (drawable pixels, origin bottom-left): on the close
    // button, once it shows, it closes the advert.
    void click(Vec2 screen);

    void contribute(RenderFrame& frame, const CameraView& mainCamera) override;

    // Where the close button is on a screen of SIZE (its centre and size), for tests and drivers.
    static void closeButton(Vec2 screenSize, Vec2& centre, Vec2& size);

private:
    void addText(RenderFrame& frame, TextLayout& layout, std::string_view text, Vec2 topLeft, Vec2 box,
                 float size, Color color);

    AdSimulator& simulator_;
    UISystem& interface_;
    const Input& input_;
    float shownFor_ = 0.0f;
    std::string countdown_;
    TextLayout title_, note_, unit_, countdownText_, closeText_;
};

} // namespace sq
