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
// update  the angle between the object's local rotation of the last frame and this one over the
//         frame's time is the measured speed, followed over 0.1 s by the speed heard; the loop
//         starts above `quiet` and stops after 0.05 s below it (a turn in physics steps skips a
//         frame now and then), and its pitch and volume follow the speed's share of fullSpeed.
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
            .field("quiet", &SpinSound::quiet);
    }

    std::string sound;
    float fullSpeed = 360.0f;
    Vec2 pitch{0.7f, 1.5f};
    Vec2 volume{0.2f, 0.8f};
    float quiet = 10.0f;

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

    // The speed heard, in degrees a second.
    float speed() const { return speed_; }

private:
    Quat last_{1.0f, 0.0f, 0.0f, 0.0f};
    float speed_ = 0.0f;
    float stillFor_ = 0.0f;
    VoiceHandle voice_;
};

} // namespace sq
