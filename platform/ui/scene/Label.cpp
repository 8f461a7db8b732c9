/*
 * Turns the text into one textured quad per glyph of its layout: draw tints the style, has layout_
 * fit the text to the element's rectangle, then maps each glyph's box to the screen and adds it to
 * the frame. The font atlas comes from the UISystem; without one the label has zero natural size
 * and draws nothing.
 */
#include "platform/ui/scene/Label.h"

#include "platform/scene/Engine.h"
#include "platform/ui/scene/UISystem.h"

namespace sq {

void Label::describe(ClassBuilder<Label>& c) {
    c.field("text", &Label::text_)
        .field("fontSize", &Label::fontSize_)
        .field("color", &Label::color_)
        .field("alignment", &Label::alignment_)
        .field("verticalAlignment", &Label::verticalAlignment_)
        .field("wrap", &Label::wrap_)
        .field("bestFit", &Label::bestFit_)
        .field("lineSpacing", &Label::lineSpacing_)
        .field("outlineColor", &Label::outlineColor_)
        .field("outlineWidth", &Label::outlineWidth_);
}

TextStyle Label::style() const {
    TextStyle style;
    style.size = fontSize_;
    style.align = alignment_;
    style.verticalAlign = verticalAlignment_;
    style.wrap = wrap_;
    style.bestFit = bestFit_;
    style.lineSpacing = lineSpacing_;
    style.color = color_;
    style.outline = outlineWidth_ > 0.0f;
    style.outlineColor = outlineColor_;
    return style;
}

Vec2 Label::naturalSize() const {
    UISystem* ui = engine().facility<UISystem>();
    const FontAtlas* atlas = ui != nullptr ? ui->atlas() : nullptr;
    if (atlas == nullptr)
        return Vec2{0.0f};
    // The outline on both sides, and a pixel of width so that rounding never wraps the last word
    const float outline =
        outlineWidth_ > 0.0f ? 2.0f * atlas->outlineWidth() * fontSize_ / atlas->pixelSize() : 0.0f;
    // With font size 40 and an atlas outline of 6 at pixel size 80, the outline is 2 * 6 * 40 / 80
    // = 6, so the text gains 7 in width and 6 in height.
    return atlas->measure(text_, fontSize_) + Vec2{outline + 1.0f, outline};
}

void Label::draw(UiDrawContext& context) {
    const FontAtlas* atlas = context.ui.atlas();
    if (atlas == nullptr)
        return;
    Vec2 min, size;
    rect(min, size);
    TextStyle textStyle = style();
    // The tint goes in before the layout because the quads below take their colour from it.
    textStyle.color = {color_.r * context.tint.r, color_.g * context.tint.g, color_.b * context.tint.b,
                       color_.a};
    layout_.update(*atlas, text_, size, textStyle);

    // Glyph quads are relative to the rectangle's top-left with y down; elements have y up
    const Vec2 topLeft{min.x, min.y + size.y};
    const TextureHandle texture = context.ui.atlasTexture();
    for (const GlyphQuad& glyph : layout_.quads()) {
        const Vec2 glyphSize = glyph.max - glyph.min;
        // The corner wanted is the bottom-left, so max.y is the one flipped: with the top at 200,
        // a glyph from 10 to 30 covers 170 to 190.
        InterfaceQuad quad =
            context.screen.quad({topLeft.x + glyph.min.x, topLeft.y - glyph.max.y}, glyphSize);
        quad.color = glyph.color;
        quad.texture = texture;
        quad.uvRect = {glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y};
        context.frame.interfaceQuads.push_back(quad);
    }
}

} // namespace sq
