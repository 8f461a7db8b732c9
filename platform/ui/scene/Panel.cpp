/*
 * Gives a panel with no picture the name "panel" if the content has it, before Image::onCreate
 * looks the picture up.
 */
#include "platform/ui/scene/Panel.h"

#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

namespace sq {

void Panel::describe(ClassBuilder<Panel>& c) {
    // The members belong to Image, so their pointers are cast to Panel's type for the builder.
    c.field("picture", static_cast<PictureRef Panel::*>(&Panel::picture_))
        .field("color", static_cast<Color Panel::*>(&Panel::color_));
}

void Panel::onCreate() {
    if (picture_.empty() && engine().content().hasAsset(AssetKind::Picture, "panel"))
        picture_.name = "panel";
    Image::onCreate();
}

} // namespace sq
