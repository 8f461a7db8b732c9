#pragma once
// A picture or a flat colour filling the element's rectangle (content class "Image").
//
// Fields (defaults): picture (a name in content/pictures, none: a flat colour), color (white; its
// alpha is the image's opacity; multiplies the picture). Without a UIRect the image takes the
// picture's own size in reference pixels. Animation and game code change it through setColor and
// setPicture; both take effect in the frame's drawing.
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"
#include "platform/ui/scene/UiGraphic.h"

namespace sq {

class Image : public UiGraphic {
public:
    static void describe(ClassBuilder<Image>& c);

    void setPicture(PictureRef picture) { picture_ = std::move(picture); }
    const PictureRef& picture() const { return picture_; }
    void setColor(Color color) { color_ = color; }
    Color color() const { return color_; }

    void onCreate() override;
    void draw(UiDrawContext& context) override;

protected:
    Vec2 naturalSize() const override;

    PictureRef picture_;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace sq
