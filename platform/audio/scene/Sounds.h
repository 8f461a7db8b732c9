#pragma once
// Plays sounds on the operations its content names (content class "Sounds"): clip events,
// buttons' onClick and tween completions call them like any operation.
//
// Fields (content keys):
//   cues          {}  the object's cues (SoundCues.h)
//   playOnEnable  ""  a cue played whenever the component comes on: a popup or a mark made from a
//                     template, a panel shown
// Operation "<Cue>"      plays the cue's sound; a looped cue already playing goes on instead
// Operation "Stop<Cue>"  fades out the cue's sound (the last one, when it was played over itself)
// Operation "StopSounds" fades out every sound this component started
// onDisable, onDestroy   the loops it started fade out; one-shots ring out
// Without the Audio facility (tests built by code) the operations do nothing.
#include "platform/audio/VoiceHandle.h"
#include "platform/audio/scene/SoundCues.h"
#include "platform/scene/ComponentClass.h"

#include <string>
#include <vector>

namespace sq {

class Sounds final : public Component {
public:
    static void describe(ClassBuilder<Sounds>& c);

    SoundCues cues;
    std::string playOnEnable;

    bool answersOperation(std::string_view operation) const override;
    void callNamedOperation(std::string_view operation) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void stopSounds();

private:
    // The cue an operation names and whether it stops it; -1 for none
    int cueOf(std::string_view operation, bool& stops) const;

    // Each cue's last voice
    std::vector<VoiceHandle> voices_;
};

} // namespace sq
