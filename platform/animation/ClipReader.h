#pragma once
// Reads a clip from content.
//
// {
//   "name": "LidOpen",            required, string
//   "length": 1.5,                seconds, >= 0; default: the time of the latest key or event
//   "wrap": "once",               "once" | "loop" | "pingpong" | "clamp"; default "once"
//                                 (loop and pingpong need a length above 0)
//   "curves": [                   default []
//     {
//       "path": "Lid/Hinge",      default "" (the player's own object); else a path of child
//                                 names below it, separated by "/"
//       "property": "rotation.x", required; the names are listed in AnimatedProperty.h
//       "interp": "smooth",       "linear" | "constant" | "smooth"; default "linear"
//       "keys": [                 required, at least one key, in strictly increasing t
//         {"t": 0, "v": 0},       t: seconds, required; v: value, required
//         {"t": 1.5, "v": -80, "interp": "constant"}
//                                 interp: for the segment from this key to the next;
//                                 default the curve's interp
//       ]
//     }
//   ],
//   "events": [                   default []
//     {"time": 1.5, "operation": "OnLidOpen"}   both required; time within 0..length
//   ]
// }
//
// An "active" curve is read as steps whatever its interp says: on while the value is >= 0.5.
// Messages name the bad key by its path inside the clip ("curves[2].keys[0].t: expected a
// number"); the caller adds the file name. `clip` is only written when reading succeeds.
#include "platform/animation/AnimationClip.h"
#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

namespace sq {

Status parseClip(const nlohmann::json& content, AnimationClip& clip);

} // namespace sq
