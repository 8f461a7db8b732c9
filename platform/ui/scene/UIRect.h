#pragma once
// The rectangle of an interface element inside its parent's (content class "UIRect").
//
// Fields (defaults, all in reference pixels or fractions): size ([100, 100]), pivot ([0.5, 0.5]:
// the point of the element its position stands for, 0,0 its bottom-left), anchor ([0.5, 0.5]: the
// point of the parent's rectangle the element hangs from), anchoredPosition ([0, 0]).
//
// Placement: when the element is created and whenever the screen size changes, its local position
// becomes the anchor's offset from the parent's pivot plus the anchored position (the field plus
// the x, y the object was created at, so either way of writing it works; z is kept). Between
// those moments the position is an ordinary transform: tweens and animations may move it.
// The parent's rectangle is its UIRect's, or the canvas's for a canvas root, or empty.
#include "platform/scene/ComponentClass.h"

namespace sq {

class UIRect : public Component {
public:
    static void describe(ClassBuilder<UIRect>& c);

    // The rectangle in the element's own units, from its bottom-left corner.
    Vec2 rectMin() const { return -pivot * size; }
    // Puts the element where its anchor says (see above).
    void place();

    void onCreate() override;

    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchor{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};

private:
    Vec2 createdAt_{0.0f}; // the x, y the object was created at, part of its anchored position
    bool createdAtTaken_ = false;
};

} // namespace sq
