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
    place();
}

void UIRect::place() {
    SceneObject self = object();
    // The position the object was built with is taken once, by whichever comes first: its create
    // hook, or a placement of a whole canvas that reached it while it was still inactive
    if (!createdAtTaken_) {
        const Vec3 local = self.localPosition();
        createdAt_ = {local.x, local.y};
        createdAtTaken_ = true;
    }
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
