#include "platform/animation/AnimationSetReader.h"

#include "platform/animation/JsonFields.h"

#include <algorithm>

namespace sq {

namespace {

bool hasState(const AnimationSet& set, std::string_view name) {
    return std::any_of(set.states.begin(), set.states.end(),
                       [&](const AnimationStateInfo& state) { return state.name == name; });
}

// Reports `key` of `fields` unless it names a state (or "any" where that is allowed).
void checkStateName(JsonFields& fields, std::string_view key, const std::string& name,
                    const AnimationSet& set, bool anyAllowed) {
    if ((anyAllowed && name == kAnyState) || hasState(set, name)) {
        return;
    }
    fields.fail(key, "\"" + name + "\" is not a state of this set; use one of the names under \"states\"" +
                         (anyAllowed ? " or \"any\"" : ""));
}

} // namespace

Status parseAnimationSet(const nlohmann::json& content, AnimationSet& set) {
    std::string error;
    JsonFields fields(content, "", error);
    fields.allowOnly({"name", "states", "default", "transitions"});
    AnimationSet read;

    if (fields.readString("name", read.name, true) && read.name.empty()) {
        fields.fail("name", "empty; give the set a name");
    }

    // States
    if (const nlohmann::json* states = fields.findArray("states", true)) {
        if (states->empty()) {
            fields.fail("states", "empty; give the set at least one state {\"name\": ..., \"clip\": ...}");
        }
        for (std::size_t i = 0; i < states->size(); ++i) {
            JsonFields state((*states)[i], fields.pathOf("states", i), error);
            state.allowOnly({"name", "clip", "speed"});
            AnimationStateInfo info;
            if (state.readString("name", info.name, true)) {
                if (info.name.empty() || info.name == kAnyState) {
                    state.fail("name", "\"" + info.name + "\" cannot name a state; choose another name");
                } else if (hasState(read, info.name)) {
                    state.fail("name",
                               "\"" + info.name + "\" names two states; give each state its own name");
                }
            }
            if (state.readString("clip", info.clip, true) && info.clip.empty()) {
                state.fail("clip", "empty; name the clip this state plays");
            }
            if (state.readNumber("speed", info.speed, false) && info.speed < 0.0f) {
                state.fail("speed", "must be 0 or more");
            }
            read.states.push_back(std::move(info));
        }
    }
    if (!error.empty()) {
        return Status::failure(error);
    }

    // Default state
    if (fields.readString("default", read.defaultState, false)) {
        checkStateName(fields, "default", read.defaultState, read, false);
    } else {
        read.defaultState = read.states.front().name;
    }

    // Transitions
    if (const nlohmann::json* transitions = fields.findArray("transitions", false)) {
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            JsonFields transition((*transitions)[i], fields.pathOf("transitions", i), error);
            transition.allowOnly({"from", "trigger", "to"});
            AnimationTransition link;
            if (transition.readString("from", link.from, true)) {
                checkStateName(transition, "from", link.from, read, true);
            }
            if (transition.readString("trigger", link.trigger, true) && link.trigger.empty()) {
                transition.fail("trigger", "empty; name the trigger that fires this transition");
            }
            if (transition.readString("to", link.to, true)) {
                checkStateName(transition, "to", link.to, read, false);
            }
            read.transitions.push_back(std::move(link));
        }
    }
    if (!error.empty()) {
        return Status::failure(error);
    }
    set = std::move(read);
    return Status::success();
}

} // namespace sq
