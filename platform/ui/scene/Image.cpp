/*
 * Adds one quad over the element's rectangle, coloured by the field's colour and the draw's tint,
 * with the texture the UISystem keeps for the picture's name. The name is looked up at each use,
 * so a changed picture shows at the next draw.
 */
#include "platform/ui/scene/Image.h"

#include "platform/scene/Engine.h"
#include "platform/ui/scene/UISystem.h"

namespace sq {

void Image::describe(ClassBuilder<Image>& c) {
    c.field("picture", &Image::picture_).field("color", &Image::color_);
}

void Image::onCreate() {
    // Paint the picture now rather than in the first frame that shows it
    if (UISystem* ui = engine().facility<UISystem>())
        ui->picture(picture_);
}

Vec2 Image::naturalSize() const {
    UISystem* ui = engine().facility<UISystem>();
    const UiPicture* picture = ui != nullptr ? ui->picture(picture_) : nullptr;
    return picture != nullptr ? picture->size : Vec2{100.0f, 100.0f};
}

void Image::draw(UiDrawContext& context) {
    Vec2 min, size;
    rect(min, size);
    InterfaceQuad quad = context.screen.quad(min, size);
    // The tint scales red, green and blue but not alpha: a red of 0.5 under a tint of 0.8 gives
    // 0.4, at the same opacity.
    quad.color = {color_.r * context.tint.r, color_.g * context.tint.g, color_.b * context.tint.b, color_.a};
    if (const UiPicture* picture = context.ui.picture(picture_))
        quad.texture = picture->texture;
    context.frame.interfaceQuads.push_back(quad);
}

} // namespace sq
