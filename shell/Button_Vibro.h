#pragma once
// The vibration switch shown as one image whose picture changes (content class "Button_Vibro").
//
// Fields (content keys): sprites  []  element 0 shown while vibration is on, element 1 while off
// Class-wide (private; StaticFields names them Button_Vibro.onoff and .vibroImageNum): onoff,
// false at process start, true while this switch has vibration off; vibroImageNum, 0 at process
// start, the picture to show. Buttons_Vibro keeps a separate state: a scene uses one kind.
//
// on creation        the Image on the same object shows sprites[vibroImageNum]
// Operation "Toggle": the haptic switch inverted (not set from onoff), a warning pulse (felt only
//                    when that switched vibration on), onoff inverted, and the picture of the new
//                    state shown (vibroImageNum follows). No Image or picture: the picture stays.
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

#include <vector>

namespace sq {

class Image;

class Button_Vibro final : public Component {
public:
    static void describe(ClassBuilder<Button_Vibro>& c);
    static void registerStaticFields();

    std::vector<PictureRef> sprites;

    void onCreate() override;
    void toggle();

private:
    void showPicture(int index) const;

    static inline bool onoff = false;
    static inline int vibroImageNum = 0;
    ComponentRef<Image> vibroImage_;
};

} // namespace sq
