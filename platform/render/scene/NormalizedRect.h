#pragma once
// A rectangle as fractions of the screen (or of a render texture): [x, y, width, height] with the
// origin bottom-left. Content writes it as a list of four numbers.
#include "platform/scene/FieldTraits.h"

namespace sq {

struct NormalizedRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    bool operator==(const NormalizedRect&) const = default;
};

template <> struct FieldTraits<NormalizedRect> {
    static Status read(const nlohmann::json& v, NormalizedRect& out, FieldContext&) {
        Vec4 values;
        if (Status status = readVector<4>(v, values); !status.ok()) {
            return status;
        }
        if (values.z <= 0.0f || values.w <= 0.0f) {
            return Status::failure("expected [x, y, width, height] with width and height above 0, got " +
                                   v.dump());
        }
        out = {values.x, values.y, values.z, values.w};
        return {};
    }
    static nlohmann::json write(const NormalizedRect& r) { return {r.x, r.y, r.width, r.height}; }
};

} // namespace sq
