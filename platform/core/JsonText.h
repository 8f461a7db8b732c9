#pragma once
// The one way the game parses JSON text it did not write itself: content files, driver request
// lines, record lines and the game's settings file.
//
// On top of nlohmann-json's own checks it refuses, with one message each:
//   - nesting deeper than kMaxJsonDepth arrays and objects: copying and printing a value recurse
//     once per level, so a line of 70,000 brackets would overflow the stack later on;
//   - a number too large for a double (1e400), which the library reports as its own exception;
//   - a NUL byte anywhere (the library stops reading at one and would ignore what follows).
// Nothing is thrown: the Status says what is wrong, `out` is left null.
#include "platform/core/Result.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace sq {

// Deep enough for any scene (an object, its children list, a child... is two levels per object).
constexpr int kMaxJsonDepth = 128;

enum class JsonComments { Refused, Allowed };

Status parseJsonText(std::string_view text, nlohmann::json& out,
                     JsonComments comments = JsonComments::Refused);

// The one range check for a number read into a float: true when V is a number whose value is a
// finite float (1e39 is a double but would become infinity), with OUT set; false and OUT untouched
// otherwise.
bool jsonFloat(const nlohmann::json& v, float& out);
// What jsonFloat accepts, for messages: "a number from -3.4e38 to 3.4e38".
constexpr const char* kJsonFloatRange = "a number from -3.4e38 to 3.4e38";

} // namespace sq
