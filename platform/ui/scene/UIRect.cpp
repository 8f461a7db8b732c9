#include "platform/ui/scene/UIRect.h"

#include "platform/scene/Engine.h"
#include "platform/ui/scene/Canvas.h"

namespace sq {

void UIRect::describe(ClassBuilder<UIRect>& c) {
    c.field("size", &UIRect::size)
        .field("pivot", &UIRect::pivot)
        .field("anchor", &UIRect::anchor)
        .field("anchoredPosition", &UIRect::anchoredPosition);
}

void UIRect::onCreate() {
    const Vec3 local = object().localPosition();
    createdAt_ = {local.x, local.y};
    place();
}

void UIRect::place() {
    SceneObject self = object();
    if (self.getComponent<Canvas>() != nullptr)
        return; // a canvas root is placed by its canvas

    // The parent's rectangle and pivot
    const SceneObject parent = self.parent();
    Vec2 parentSize{0.0f};
    Vec2 parentPivot{0.5f};
    if (const UIRect* rect = parent.getComponent<UIRect>();
        rect != nullptr && parent.getComponent<Canvas>() == nullptr) {
        parentSize = rect->size;
        parentPivot = rect->pivot;
    } else if (const Canvas* canvas = parent.getComponent<Canvas>()) {
        parentSize = canvas->size(engine().input().screenSize());
    }
    const Vec2 offset = (anchor - parentPivot) * parentSize + anchoredPosition + createdAt_;
    self.setLocalPosition({offset.x, offset.y, self.localPosition().z});
}

} // namespace sq
