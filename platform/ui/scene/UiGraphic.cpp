/*
 * Works out a graphic's rectangle, looking up the UIRect afresh on each call.
 */
#include "platform/ui/scene/UiGraphic.h"

#include "platform/ui/scene/UIRect.h"

namespace sq {

void UiGraphic::rect(Vec2& min, Vec2& size) const {
    if (const UIRect* uiRect = object().getComponent<UIRect>()) {
        min = uiRect->rectMin();
        size = uiRect->size;
        return;
    }
    size = naturalSize();
    // A natural size of 100 by 40 gives min (-50, -20).
    min = -0.5f * size;
}

} // namespace sq
