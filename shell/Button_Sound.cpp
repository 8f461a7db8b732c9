/*
 * Flips the process-wide sound switch and keeps the picture and the stored setting in step with
 * it. toggle changes the switch first; the fade, the stored value and the picture are then each
 * derived from Audio::enabled(), so they follow the same state.
 */
#include "shell/Button_Sound.h"

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/scene/Image.h"

namespace sq {

void Button_Sound::describe(ClassBuilder<Button_Sound>& c) {
    c.field("sprites", &Button_Sound::sprites).operation("Toggle", &Button_Sound::toggle);
}

void Button_Sound::onCreate() {
    image_ = object().getComponent<Image>();
    showState();
}

void Button_Sound::showState() const {
    Image* image = image_.get();
    // With a single sprite, index 1 is out of range and the old picture remains.
    const std::size_t index = Audio::enabled() ? 0 : 1;
    if (image == nullptr || index >= sprites.size()) {
        return;
    }
    image->setPicture(sprites[index]);
}

void Button_Sound::toggle() {
    Audio::setEnabled(!Audio::enabled());
    Audio* audio = engine().facility<Audio>();
    if (audio != nullptr && !Audio::enabled()) {
        audio->stopAll();
    }
    // Remembered for the next run; the store says itself when it cannot write
    if (SettingsStore* store = engine().facility<SettingsStore>()) {
        store->setInt(Audio::kSettingsKey, Audio::enabled() ? 0 : 1);
        store->save();
    }
    showState();
}

} // namespace sq
