#include "platform/animation/AnimatorState.h"

#include "platform/core/Log.h"

namespace sq {

void AnimatorState::setAnimationSet(std::string_view name, const AnimationLibrary& library,
                                    AnimationTargetResolver& resolver) {
    std::shared_ptr<const AnimationSet> set = library.findSet(name);
    if (set == nullptr) {
        logLine("animator: no animation set named '" + std::string(name) +
                "'; add it to the content or fix the name");
        return;
    }

    if (set->states.empty()) {
        logLine("animation set '" + set->name + "' has no states; give it at least one");
        return;
    }

    // States by index, and the triggers the transitions use
    states_.clear();
    triggerByName_.clear();
    reportedTriggers_.clear();
    set_ = std::move(set);
    std::unordered_map<std::string_view, std::size_t> stateByName;
    for (const AnimationStateInfo& info : set_->states) {
        stateByName.emplace(info.name, states_.size());
        states_.push_back({info.name, info.clip, info.speed, {}});
    }
    for (const AnimationTransition& transition : set_->transitions) {
        triggerByName_.try_emplace(transition.trigger, triggerByName_.size());
    }
    triggerSet_.assign(triggerByName_.size(), false);
    triggersPending_ = 0;

    // Each state's transitions, its own and "any" ones, in the set's order
    for (const AnimationTransition& transition : set_->transitions) {
        const auto to = stateByName.find(transition.to);
        if (to == stateByName.end()) {
            logLine("animation set '" + set_->name + "': transition to unknown state '" + transition.to +
                    "' ignored; name one of the set's states");
            continue;
        }
        const Link link{triggerByName_.at(transition.trigger), to->second};
        for (State& state : states_) {
            if (transition.from == kAnyState || transition.from == state.name) {
                state.links.push_back(link);
            }
        }
    }

    // The clips of the states, bound once each
    player_ = ClipPlayer();
    for (const State& state : states_) {
        if (player_.hasClip(state.clip)) {
            continue;
        }
        std::shared_ptr<const AnimationClip> clip = library.findClip(state.clip);
        if (clip == nullptr) {
            logLine("animation set '" + set_->name + "': state '" + std::string(state.name) +
                    "' plays clip '" + std::string(state.clip) +
                    "', which is not loaded; add the clip or fix the name");
            continue;
        }
        player_.addClip(std::move(clip), resolver, state.clip);
    }

    startedClip_ = {};
    const auto start = stateByName.find(set_->defaultState);
    enter(start != stateByName.end() ? start->second : 0);
}

int AnimatorState::triggerIndex(std::string_view name) {
    if (set_ == nullptr) {
        return -1; // the missing set was reported when it was asked for
    }
    const auto found = triggerByName_.find(name);
    if (found != triggerByName_.end()) {
        return static_cast<int>(found->second);
    }
    if (reportedTriggers_.insert(std::string(name)).second) {
        logLine("animator: no transition of set '" + std::string(setName()) + "' uses trigger '" +
                std::string(name) + "'; add a transition for it or fix the name");
    }
    return -1;
}

void AnimatorState::setTrigger(std::string_view trigger) {
    const int index = triggerIndex(trigger);
    if (index >= 0 && !triggerSet_[static_cast<std::size_t>(index)]) {
        triggerSet_[static_cast<std::size_t>(index)] = true;
        ++triggersPending_;
    }
}

void AnimatorState::resetTrigger(std::string_view trigger) {
    const int index = triggerIndex(trigger);
    if (index >= 0 && triggerSet_[static_cast<std::size_t>(index)]) {
        triggerSet_[static_cast<std::size_t>(index)] = false;
        --triggersPending_;
    }
}

bool AnimatorState::isTriggerSet(std::string_view trigger) const {
    const auto found = triggerByName_.find(trigger);
    return found != triggerByName_.end() && triggerSet_[found->second];
}

std::string_view AnimatorState::setName() const {
    return set_ != nullptr ? std::string_view(set_->name) : "";
}

std::string_view AnimatorState::currentState() const {
    return set_ != nullptr ? states_[current_].name : std::string_view();
}

void AnimatorState::enter(std::size_t state) {
    current_ = state;
    const std::string_view clip = states_[state].clip;
    if (player_.hasClip(clip)) {
        if (player_.play(clip) == PlayResult::Started) {
            startedClip_ = clip;
        }
    } else {
        player_.stop();
    }
}

void AnimatorState::advance(float dt, AnimationSink& sink) {
    if (set_ == nullptr) {
        return;
    }
    startedClip_ = {};
    // The first transition out of this state whose trigger is set
    if (triggersPending_ > 0) {
        for (const Link& link : states_[current_].links) {
            if (triggerSet_[link.trigger]) {
                triggerSet_[link.trigger] = false;
                --triggersPending_;
                enter(link.to);
                break;
            }
        }
    }
    player_.advance(dt * states_[current_].speed, sink);
}

} // namespace sq
