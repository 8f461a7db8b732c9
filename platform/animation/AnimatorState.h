#pragma once
// The running side of an animation set on one object: which state it is in, which triggers are
// set, and the clip player that plays the state's clip.
//
// Triggers: setTrigger(name) sets a trigger; it stays set until a transition that it fires
// consumes it, across state changes, however long that takes. Setting a set trigger again
// changes nothing (triggers do not count up).
//
// Each advance(dt), in this order:
//   1. Transitions: the current state's transitions and the "any" transitions are checked in the
//      set's order; the first whose trigger is set consumes it and moves to its state. At most one
//      transition per advance: a second set trigger moves it on in the next advance.
//   2. Entering a state plays its clip by the clip player's rule: a clip that is still playing
//      goes on (a state that shares its clip with the previous one does not rewind it; a
//      transition from a state to itself neither); otherwise it starts at 0.
//   3. The player advances by dt times the state's speed and its events are in firedEvents().
//
// setAnimationSet replaces the set at any time and starts in the new set's default state with no
// trigger set; a name the library does not hold is logged and changes nothing.
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSet.h"
#include "platform/animation/AnimationSink.h"
#include "platform/animation/AnimationTargetResolver.h"
#include "platform/animation/ClipPlayer.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sq {

class AnimatorState {
public:
    // Binds the set's clips from `library` to the object through `resolver` (used only inside
    // this call); a state whose clip the library lacks is logged here and plays nothing.
    void setAnimationSet(std::string_view name, const AnimationLibrary& library,
                         AnimationTargetResolver& resolver);

    // A trigger no transition of the set uses is logged once per name and ignored; with no set
    // the calls do nothing.
    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger);
    bool isTriggerSet(std::string_view trigger) const;

    void advance(float dt, AnimationSink& sink);
    // The last advance's events; valid until the next advance or setAnimationSet, so an event
    // operation that replaces the set must come after the list has been read.
    std::span<const FiredClipEvent> firedEvents() const { return player_.firedEvents(); }

    // The clip that the last advance or setAnimationSet started at 0 on entering a state, empty
    // when none did (the scene traces a `clip` event for it).
    std::string_view startedClip() const { return startedClip_; }

    // Empty before a set is given.
    std::string_view setName() const;
    std::string_view currentState() const;
    const ClipPlayer& player() const { return player_; }

private:
    struct Link {
        std::size_t trigger = 0;
        std::size_t to = 0;
    };
    struct State {
        std::string_view name;
        std::string_view clip;
        float speed = 1.0f;
        std::vector<Link> links; // its own and the "any" transitions, in the set's order
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    void enter(std::size_t state);
    // Index of trigger `name`, or -1 (logged once per name) when no transition uses it.
    int triggerIndex(std::string_view name);

    std::shared_ptr<const AnimationSet> set_;
    std::vector<State> states_;
    std::unordered_map<std::string_view, std::size_t, NameHash, std::equal_to<>> triggerByName_;
    std::vector<bool> triggerSet_;
    std::size_t triggersPending_ = 0;
    std::unordered_set<std::string, NameHash, std::equal_to<>> reportedTriggers_;
    std::size_t current_ = 0;
    std::string_view startedClip_;
    ClipPlayer player_;
};

} // namespace sq
