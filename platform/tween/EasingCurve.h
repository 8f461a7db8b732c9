#pragma once
// A curve that maps a progress (usually 0 to 1) to an interpolation factor, as a component field:
// game code evaluates it at a point (a camera move's elapsed fraction, say). Content writes it as
//   "easeInOutSine"                    one of the tween curves by name (Ease.h)
//   [[0, 0], [0.3, 0.8], [1, 1]]       keys [t, v] in strictly increasing t, joined by straight
//                                      lines; before the first key the first value holds, after
//                                      the last key the last value
// The default is the straight line from (0, 0) to (1, 1), held at 1 beyond t = 1. A named curve
// clamps t to [0, 1] first. An unknown name or a bad key list is a content error naming the fault.
// Evaluation does not allocate.
#include "platform/core/Math.h"
#include "platform/scene/FieldTraits.h"
#include "platform/tween/Ease.h"

#include <vector>

namespace sq {

class EasingCurve {
public:
    EasingCurve();
    static EasingCurve named(Ease ease);
    // KEYS must be non-empty and in strictly increasing t (the content reader checks this).
    static EasingCurve fromKeys(std::vector<Vec2> keys);

    float evaluate(float t) const;

    // Empty for a named curve.
    const std::vector<Vec2>& keys() const { return keys_; }
    Ease ease() const { return ease_; }

private:
    Ease ease_ = Ease::Linear;
    std::vector<Vec2> keys_;
};

// Reads a curve from its content value; the error says what is wrong with it.
Status readEasingCurve(const nlohmann::json& v, EasingCurve& out);
nlohmann::json writeEasingCurve(const EasingCurve& curve);

template <> struct FieldTraits<EasingCurve> {
    static Status read(const nlohmann::json& v, EasingCurve& out, FieldContext&) {
        return readEasingCurve(v, out);
    }
    static nlohmann::json write(const EasingCurve& v) { return writeEasingCurve(v); }
};

} // namespace sq
