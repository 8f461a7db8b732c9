#pragma once
// Reads an animation set from content.
//
// {
//   "name": "Customer",                        required, string
//   "states": [                                required, at least one
//     {"name": "Idle", "clip": "CustomerIdle", "speed": 1}
//                                              name, clip: required, strings; names are unique
//                                              and not "any"; speed: >= 0, default 1
//   ],
//   "default": "Idle",                         the state the animator starts in; default the
//                                              first state
//   "transitions": [                           default []
//     {"from": "Idle", "trigger": "Happy", "to": "Cheer"}
//                                              all required; from: a state or "any" (every
//                                              state); to: a state
//   ]
// }
//
// Messages name the bad key by its path inside the set ("states[1].speed: must be 0 or more");
// the caller adds the file name. `set` is only written when reading succeeds. Clip names are
// not checked here: the animator reports a missing clip when it binds the set.
#include "platform/animation/AnimationSet.h"
#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

namespace sq {

Status parseAnimationSet(const nlohmann::json& content, AnimationSet& set);

} // namespace sq
