#pragma once
// Text in the element's rectangle, from the game's font (content class "Label").
//
// Fields (defaults): text (""), fontSize (52 reference pixels), color (ink #2E3440), alignment
// "left" | "center" | "right" ("center"), verticalAlignment "top" | "middle" | "bottom"
// ("middle"), wrap (true: break at spaces within the width), bestFit (true: shrink until the text
// fits the rectangle, so it is never cut off), lineSpacing (1), outlineColor (ink), outlineWidth
// (0 = none; any width above 0 draws the font's baked outline, which grows with the font size).
// Without a UIRect the rectangle is the text's own size. Labels let presses through to what is
// under them (a button's label does not hide the button).
//
// The layout is kept between frames and made again only when the text, size or style changes.
#include "platform/scene/ComponentClass.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/scene/UiFieldTraits.h"
#include "platform/ui/scene/UiGraphic.h"

#include <string>

namespace sq {

class Label : public UiGraphic {
public:
    static void describe(ClassBuilder<Label>& c);

    void setText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }
    void setColor(Color color) { color_ = color; }
    Color color() const { return color_; }
    // The last layout (for tests and the driver): quads relative to the rectangle's top-left.
    const TextLayout& layout() const { return layout_; }

    bool hitTarget() const override { return false; }
    void draw(UiDrawContext& context) override;

protected:
    Vec2 naturalSize() const override;

private:
    TextStyle style() const;

    std::string text_;
    float fontSize_ = 52.0f;
    Color color_ = kInk;
    HorizontalAlign alignment_ = HorizontalAlign::Center;
    VerticalAlign verticalAlignment_ = VerticalAlign::Middle;
    bool wrap_ = true;
    bool bestFit_ = true;
    float lineSpacing_ = 1.0f;
    Color outlineColor_ = kInk;
    float outlineWidth_ = 0.0f;
    TextLayout layout_;
};

} // namespace sq
