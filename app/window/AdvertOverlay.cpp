#include "app/window/AdvertOverlay.h"

#include "platform/services/AdSimulator.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <cmath>

namespace sq {

namespace {

constexpr Color kBackdrop{0.14f, 0.22f, 0.36f, 1.0f};
constexpr Color kBand{1.0f, 0.82f, 0.4f, 1.0f};
constexpr Color kCard{0.98f, 0.97f, 0.95f, 1.0f};
constexpr Color kWaiting{0.35f, 0.39f, 0.45f, 1.0f};
constexpr Color kClose{0.94f, 0.39f, 0.36f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Reference pixels (1080 x 1920) to the screen's.
float scaleOf(Vec2 screen) {
    // The smaller ratio wins, so a reference-sized layout fits both ways: a 1920 x 1080 screen
    // gives min(1.78, 0.5625) = 0.5625.
    return std::min(screen.x / 1080.0f, screen.y / 1920.0f);
}

void addBox(RenderFrame& frame, Vec2 centre, Vec2 size, Color color) {
    InterfaceQuad quad;
    quad.center = centre;
    quad.size = size;
    quad.color = color;
    frame.interfaceQuads.push_back(quad);
}

} // namespace

bool AdvertOverlay::showing() const {
    return simulator_.isShowing();
}

void AdvertOverlay::advance(float realSeconds) {
    // Any call made while no advert shows resets the time, so the next countdown starts from the
    // full length.
    shownFor_ = showing() ? shownFor_ + realSeconds : 0.0f;
}

void AdvertOverlay::closeButton(Vec2 screenSize, Vec2& centre, Vec2& size) {
    const float s = scaleOf(screenSize);
    size = Vec2(180.0f * s);
    // Measured from the top-right corner. At 1080 x 1920 the centre is (950, 1570), and the button
    // spans y 1480 to 1660, just below the band that starts at 1700.
    centre = Vec2(screenSize.x - 130.0f * s, screenSize.y - 350.0f * s);
}

void AdvertOverlay::click(Vec2 screen) {
    if (!showing() || shownFor_ < kCloseSeconds) {
        return;
    }
    Vec2 centre{0.0f}, size{0.0f};
    closeButton(input_.screenSize(), centre, size);
    if (std::abs(screen.x - centre.x) <= 0.5f * size.x && std::abs(screen.y - centre.y) <= 0.5f * size.y) {
        simulator_.closeShown();
    }
}

void AdvertOverlay::addText(RenderFrame& frame, TextLayout& layout, std::string_view text, Vec2 topLeft,
                            Vec2 box, float size, Color color) {
    const FontAtlas* atlas = interface_.atlas();
    // Without an atlas the text is left out, while the boxes are still drawn and the button still
    // works.
    if (atlas == nullptr) {
        return;
    }
    TextStyle style;
    style.size = size;
    style.color = color;
    // The style's minimum size must not exceed the size asked for, which is small on a small
    // screen.
    style.minSize = std::min(style.minSize, size);
    layout.update(*atlas, text, box, style);
    const TextureHandle texture = interface_.atlasTexture();
    // Layout quads are y-down from the box's top-left corner; the screen is y-up.
    for (const GlyphQuad& glyph : layout.quads()) {
        InterfaceQuad quad;
        // Takes the glyph's midpoint and flips its y: with the box's top at 1920 and a glyph from
        // 10 to 30, the centre lands at 1900.
        quad.center = Vec2(topLeft.x + 0.5f * (glyph.min.x + glyph.max.x),
                           topLeft.y - 0.5f * (glyph.min.y + glyph.max.y));
        quad.size = glyph.max - glyph.min;
        quad.color = glyph.color;
        quad.texture = texture;
        quad.uvRect = {glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y};
        frame.interfaceQuads.push_back(quad);
    }
}

void AdvertOverlay::contribute(RenderFrame& frame, const CameraView&) {
    if (!showing()) {
        return;
    }
    const Vec2 screen = input_.screenSize();
    const float s = scaleOf(screen);
    const Vec2 middle = 0.5f * screen;

    // The whole screen, the marked band along the top, the card in the middle.
    addBox(frame, middle, screen, kBackdrop);
    // Half the band's height below the top edge, so the band touches it.
    addBox(frame, Vec2(middle.x, screen.y - 110.0f * s), Vec2(screen.x, 220.0f * s), kBand);
    addText(frame, title_, "TEST ADVERT", Vec2(0.0f, screen.y), Vec2(screen.x, 220.0f * s), 110.0f * s, kInk);
    addBox(frame, middle, Vec2(860.0f * s, 860.0f * s), kCard);
    addText(frame, note_, "An advert would play here.\nNo real adverts in this build.",
            Vec2(middle.x - 380.0f * s, middle.y + 330.0f * s), Vec2(760.0f * s, 400.0f * s), 60.0f * s,
            kInk);
    addText(frame, unit_, simulator_.shownUnit(), Vec2(middle.x - 380.0f * s, middle.y - 150.0f * s),
            Vec2(760.0f * s, 200.0f * s), 44.0f * s, kWaiting);

    // The countdown, then the close button in its place.
    Vec2 centre{0.0f}, size{0.0f};
    closeButton(screen, centre, size);
    const Vec2 topLeft(centre.x - 0.5f * size.x, centre.y + 0.5f * size.y);
    if (shownFor_ < kCloseSeconds) {
        // Rounded up, so it shows 3 at the start and 1 until the time is over: 2.1 seconds in, 0.9
        // left becomes 1.
        const int left = static_cast<int>(std::ceil(kCloseSeconds - shownFor_));
        // The clamp keeps this a single digit character.
        countdown_.assign(1, static_cast<char>('0' + std::clamp(left, 0, 9)));
        addBox(frame, centre, size, kWaiting);
        addText(frame, countdownText_, countdown_, topLeft, size, 110.0f * s, kWhite);
    } else {
        addBox(frame, centre, size, kClose);
        addText(frame, closeText_, "X", topLeft, size, 120.0f * s, kWhite);
    }
}

} // namespace sq
