#pragma once
// A loop that follows how fast its object turns (content class "SpinSound", on a drum or a
// tunnel that code turns): the faster it turns, the higher and louder the loop.
//
// Fields (content keys):
//   sound      ""          the looped sound's name
//   fullSpeed  360         degrees a second at which pitch and volume reach their second values
//   pitch      [0.7, 1.5]  at rest, at full speed (and above: held there)
//   volume     [0.2, 0.8]  just turning, at full speed
//   quiet      10          below this many degrees a second the loop fades out
//   halt       ""          a one-shot played when the object stops dead (from above half of
//                          fullSpeed to below quiet in one frame): a rolling capsule's crash
// update  the angle between the object's local rotation of the last frame and this one over the
//         frame's time is the speed; the loop starts above `quiet`, stops below it, and between
//         the two ends its pitch and volume follow the speed's share of fullSpeed.
// onDisable, onDestroy  the loop fades out.
#include "platform/audio/VoiceHandle.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentClass.h"

#include <string>

namespace sq {

class SpinSound final : public Component {
public:
    static void describe(ClassBuilder<SpinSound>& c) {
        c.field("sound", &SpinSound::sound)
            .field("fullSpeed", &SpinSound::fullSpeed)
            .field("pitch", &SpinSound::pitch)
            .field("volume", &SpinSound::volume)
            .field("quiet", &SpinSound::quiet)
            .field("halt", &SpinSound::halt);
    }

    std::string sound;
    float fullSpeed = 360.0f;
    Vec2 pitch{0.7f, 1.5f};
    Vec2 volume{0.2f, 0.8f};
    float quiet = 10.0f;
    std::string halt;

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

    // The last frame's speed in degrees a second.
    float speed() const { return speed_; }

private:
    Quat last_{1.0f, 0.0f, 0.0f, 0.0f};
    float speed_ = 0.0f;
    VoiceHandle voice_;
};

} // namespace sq
