#pragma once
// A background card behind a group of elements (content class "Panel"): an Image whose picture
// defaults to the rounded white card content/pictures/panel.json.
//
// Fields (defaults): picture ("panel" when the content has it, else none: a flat colour), color
// (white). Like every image it takes presses, so nothing under a popup's panel is tapped through it.
#include "platform/ui/scene/Image.h"

namespace sq {

class Panel : public Image {
public:
    static void describe(ClassBuilder<Panel>& c);

    void onCreate() override;
};

} // namespace sq
