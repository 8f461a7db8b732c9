/*
 * Adds the two sound component classes to the global registry; finding "Sounds" there means an
 * earlier call added both, so repeats do nothing.
 */
#include "platform/audio/scene/InstallAudio.h"

#include "platform/audio/scene/Sounds.h"
#include "platform/audio/scene/SpinSound.h"
#include "platform/scene/ComponentRegistry.h"

namespace sq {

void registerAudioComponents() {
    ComponentRegistry& registry = ComponentRegistry::global();
    if (registry.find("Sounds") != nullptr) {
        return;
    }
    registry.add<Sounds>("Sounds");
    registry.add<SpinSound>("SpinSound");
}

} // namespace sq
