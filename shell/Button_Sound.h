#pragma once
// The sound switch shown as one image whose picture changes (content class "Button_Sound"),
// beside the vibration switch in the settings panel.
//
// Fields (content keys): sprites  []  element 0 shown while sound is on, element 1 while off
// State: the Audio switch itself (process-wide); unlike vibration it is remembered across runs,
// in the settings store under Audio::kSettingsKey ("sound.off": 1 while off), which the app reads
// at start-up. The progress record's keys are not touched.
//
// on creation        the Image on the same object shows the picture of the switch's state
// Operation "Toggle": the switch inverted; switched off, every sound fades out; the state stored
//                    (the store saved at once, a failed save logged by the store and play going
//                    on) and its picture shown. No Image or picture: the picture stays.
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

#include <vector>

namespace sq {

class Image;

class Button_Sound final : public Component {
public:
    static void describe(ClassBuilder<Button_Sound>& c);

    std::vector<PictureRef> sprites;

    void onCreate() override;
    void toggle();

private:
    void showState() const;

    ComponentRef<Image> image_;
};

} // namespace sq
