/*
 * Holds the non-template helpers behind the field readers and writers: colour parsing, the
 * optional name check and the JSON form of an object handle. Failures come back as a Status whose
 * text quotes the offending value.
 */
#include "platform/scene/FieldTraits.h"

#include "platform/scene/ContentLibrary.h"

#include <cstdlib>

namespace sq {

Status readColor(const nlohmann::json& v, Color& out) {
    // A colour is [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] reads as opaque.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!jsonFloat(v[i], c[i])) {
                return Status::failure("expected a colour [r, g, b, a] or \"#RRGGBB\", got " + v.dump());
            }
        }
        out = {c[0], c[1], c[2], c[3]};
        return {};
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // The digits are checked here because strtol would quietly stop at a bad one.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const auto channel = [&](std::size_t at) {
                // "#FF8000" gives 255/255 = 1, 128/255 = 0.502 and 0, with alpha 1.
                return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
            };
            out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
            return {};
        }
    }
    return Status::failure("expected a colour [r, g, b, a] or \"#RRGGBB\", got " + v.dump());
}

Status checkOptionalName(const std::string& name) {
    return name.empty() ? Status::success() : ContentLibrary::checkName(name);
}

nlohmann::json objectIdJson(SceneObject object) {
    // A handle that no longer resolves is written as null, like an empty one.
    return object.valid() ? nlohmann::json(object.id().packed()) : nlohmann::json(nullptr);
}

} // namespace sq
