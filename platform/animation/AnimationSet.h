#pragma once
// An animation set: the states an animator can be in, each playing one clip, and the triggers
// that move it from state to state. Content form and defaults: AnimationSetReader.h.
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct AnimationStateInfo {
    std::string name;
    std::string clip;   // the clip's name in the animation library
    float speed = 1.0f; // how fast the clip's time runs in this state; 0 holds it
};

struct AnimationTransition {
    std::string from; // a state's name, or kAnyState for every state
    std::string trigger;
    std::string to;
};

inline constexpr std::string_view kAnyState = "any";

struct AnimationSet {
    std::string name;
    std::vector<AnimationStateInfo> states;       // at least one
    std::string defaultState;                     // one of the states
    std::vector<AnimationTransition> transitions; // checked in this order
};

} // namespace sq
