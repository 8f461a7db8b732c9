#pragma once
// The clip player of a scene object (content class "Animation").
//
// Fields:
//   clips              list of clip names the object can play        default []
//   clip               the default clip, played at start when playAutomatically; it is one of
//                      the object's clips even when `clips` does not list it     default none
//   playAutomatically  play `clip` when the component starts           default false
// Operations: "Play" (the default clip), "Stop".
//
// The play rule: playing the clip that is playing lets it go on; playing another stops the one
// that played and starts the new one at 0; playing a clip that has ended starts it again; a clip
// the object does not have is logged once and changes nothing. Every start traces a `clip` event
// {object, clip}.
//
// Clips bind to the object's children (by path) on the first play or at start, whichever comes
// first; children added after that are not seen. Clip events call their operation on this object
// (every component that has it) while the Animation stage runs, in the order they were passed,
// after the pose of the frame is written; an event that deactivates the object ends the frame's
// events.
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/scene/AnimatedComponent.h"
#include "platform/animation/scene/AnimatedObject.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"

#include <string_view>
#include <vector>

namespace sq {

class Animation final : public AnimatedComponent {
public:
    static void describe(ClassBuilder<Animation>& builder);

    std::vector<ClipRef> clips;
    ClipRef clip;
    bool playAutomatically = false;

    void play(std::string_view clipName);
    // The default clip (`clip`); nothing when there is none.
    void play();
    void stop();
    bool isPlaying(std::string_view clipName) const { return player_.isPlaying(clipName); }
    bool isPlaying() const { return player_.isPlaying(); }
    // The clip last started, playing or ended; empty before any and after stop().
    std::string_view currentClip() const { return player_.currentClip(); }

    void start() override;
    void advanceAnimation(float dt) override;

private:
    void bind();

    bool bound_ = false;
    AnimatedObject target_;
    ClipPlayer player_;
};

} // namespace sq
