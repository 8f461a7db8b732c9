#pragma once
// Plays one clip at a time out of the named clips it holds, for one object.
//
// The play rule the game relies on:
//   - play(name) of the clip that is playing lets it go on; it does not rewind;
//   - play(name) of any other clip stops the clip that was playing and starts the new one at 0;
//   - play(name) of a clip that has ended (a once or clamp clip past its end) starts it again at 0;
//   - play(name) of a clip the player does not hold logs once per name and changes nothing.
//
// Each advance(dt) moves the playing clip's time, writes the pose at the new time to the sink,
// then lists in firedEvents() every event whose time was passed in that advance, in the order
// they were passed: events at 0 on the first advance after play (dt 0 included), events at the
// very end, every lap of a looping clip, both ways of a ping-pong clip (an event at a turning
// point fires once per turn), however many laps one dt covers.
//
// The scene layer calls the events' operations after advance returns, so an operation may call
// play() or stop(); firedEvents() lists the last advance's events and stays valid until the next
// advance or addClip.
// Advancing allocates nothing once the event list has grown to its busiest frame.
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSink.h"
#include "platform/animation/AnimationTargetResolver.h"
#include "platform/animation/ClipBinding.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sq {

struct FiredClipEvent {
    std::string_view clip;
    std::string_view operation;
    float time = 0.0f; // the event's time in the clip
};

enum class PlayResult {
    Started,        // the clip starts at 0 on the next advance (the scene traces a `clip` event)
    AlreadyPlaying, // the clip goes on where it is
    Missing,        // no clip of that name; nothing changed
};

class ClipPlayer {
public:
    // Holds `clip` under `name` (its own name when empty: a scene may play a clip of another file
    // name under the name its code uses), bound to the player's object through `resolver` (used
    // only inside this call). Play, the current clip and fired events use the held name. A clip
    // held under the same name is replaced; if it was the current one, the player stops.
    void addClip(std::shared_ptr<const AnimationClip> clip, AnimationTargetResolver& resolver,
                 std::string_view name = {});
    bool hasClip(std::string_view name) const;

    PlayResult play(std::string_view name);
    // Stops the current clip; the object keeps its pose and currentClip() becomes empty.
    void stop();

    // `dt` in seconds, 0 or more.
    void advance(float dt, AnimationSink& sink);
    std::span<const FiredClipEvent> firedEvents() const { return fired_; }

    // Whether `name` is the current clip and has not ended. Loop and ping-pong clips never end.
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    // The clip last started by play(), playing or ended; empty before any play and after stop().
    std::string_view currentClip() const;

private:
    struct HeldClip {
        std::shared_ptr<const AnimationClip> clip;
        ClipBinding binding;
        std::string name;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // Moves time by dt and lists the events passed; returns the clip time to pose at.
    float moveTime(const AnimationClip& clip, float dt);
    // Lists events at clip time e where base + e lies in (from, to] (or == from when
    // `includeFrom`), ascending; skipping an event at 0 when `skipZero`.
    void passForward(const AnimationClip& clip, float base, float from, float to, bool includeFrom,
                     bool skipZero);
    // Lists events at clip time e where base - e lies in (from, to], descending, except at the end.
    void passBackward(const AnimationClip& clip, float base, float from, float to);

    std::vector<HeldClip> clips_;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> indexByName_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> reportedMissing_;
    std::vector<FiredClipEvent> fired_;

    int current_ = -1;
    float time_ = 0.0f;  // since play, within the current lap (loop) or round trip (ping-pong)
    bool fresh_ = false; // not advanced since play: events at 0 are still due
    bool ended_ = false; // a once or clamp clip past its end
};

} // namespace sq
