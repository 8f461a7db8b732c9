/*
 * Parses JSON text into a value and turns the library's exceptions into a Status: NUL bytes are
 * looked for first, depth is checked during the parse. A separate helper narrows a JSON number to
 * a float.
 */
#include "platform/core/JsonText.h"

#include <cmath>
#include <limits>
#include <string>

namespace sq {

namespace {

// Thrown by the parse callback to stop at the first level too deep; caught below.
struct TooDeep {};

} // namespace

Status parseJsonText(std::string_view text, nlohmann::json& out, JsonComments comments) {
    out = nullptr;
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return Status::failure("a NUL byte at offset " + std::to_string(nul) +
                               " (JSON text is UTF-8 without NUL characters)");
    }
    // The callback sees the depth of every value as it starts; the parser itself does not recurse.
    const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t event,
                                                            nlohmann::json&) {
        // The outermost bracket has depth 0, so 128 levels pass and the 129th throws.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            throw TooDeep{};
        }
        // False would drop the value from the result without an error.
        return true;
    };
    try {
        out = nlohmann::json::parse(text, limitDepth, true, comments == JsonComments::Allowed);
    } catch (const TooDeep&) {
        out = nullptr;
        return Status::failure("arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                               " levels");
    } catch (const nlohmann::json::out_of_range& e) {
        // This handler must come before the one for json::exception, its base class, which would
        // otherwise catch number errors too.
        out = nullptr;
        return Status::failure(std::string("a number out of range (") + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        out = nullptr;
        return Status::failure(std::string("not valid JSON (") + e.what() + ")");
    }
    return {};
}

bool jsonFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    const double value = v.get<double>();
    // Checked as a double, before the cast, which is undefined for values outside float's range.
    // NaN needs its own test, since it compares false with the limit.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

} // namespace sq
