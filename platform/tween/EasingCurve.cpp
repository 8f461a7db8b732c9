/*
 * A curve that is either one of the named easings or straight lines between keys, with conversion
 * to and from JSON. An empty key list is what marks a named curve, so evaluation and writing both
 * branch on it. The reader checks keys before it builds a keyed curve, because evaluation counts
 * on their order.
 */
#include "platform/tween/EasingCurve.h"

#include <cassert>
#include <cmath>
#include <string>
#include <utility>

namespace sq {

// Two keys on the diagonal: a linear curve in keyed form.
EasingCurve::EasingCurve() : keys_{Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f)} {}

EasingCurve EasingCurve::named(Ease ease) {
    EasingCurve curve;
    curve.ease_ = ease;
    // Drops the default keys, which would otherwise take precedence over ease_.
    curve.keys_.clear();
    return curve;
}

EasingCurve EasingCurve::fromKeys(std::vector<Vec2> keys) {
    assert(!keys.empty() && "a keyed curve needs a key");
    EasingCurve curve;
    curve.keys_ = std::move(keys);
    return curve;
}

float EasingCurve::evaluate(float t) const {
    if (keys_.empty()) {
        return evaluateEasing(ease_, t);
    }
    // Held outside the keys, straight lines between them
    if (t <= keys_.front().x) {
        return keys_.front().y;
    }
    if (t >= keys_.back().x) {
        return keys_.back().y;
    }
    // The scan needs no bounds check, because t is below the last key's x. For keys (0,0),
    // (0.5,1), (1,0) and t = 0.75 it stops at i = 2 and gives 1 - 0.25 / 0.5 = 0.5.
    std::size_t i = 1;
    while (keys_[i].x < t) {
        ++i;
    }
    const Vec2 a = keys_[i - 1];
    const Vec2 b = keys_[i];
    return a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x);
}

// OUT is assigned only on success. Unlike easeFromName, an unknown name is an error here, not the
// default curve.
Status readEasingCurve(const nlohmann::json& v, EasingCurve& out) {
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
            const Ease ease = static_cast<Ease>(i);
            if (easeName(ease) == name) {
                out = EasingCurve::named(ease);
                return {};
            }
        }
        return Status::failure(
            "no easing curve named \"" + name +
            "\" (use linear, spring, easeInQuad ... easeInOutBounce, or keys [[t, v], ...])");
    }
    const char* expected = "expected an easing curve name or a list of keys [[t, v], ...], got ";
    if (!v.is_array() || v.empty()) {
        return Status::failure(expected + v.dump());
    }
    std::vector<Vec2> keys;
    keys.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& key = v[i];
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            return Status::failure("[" + std::to_string(i) + "]: expected a key [t, v], got " + key.dump());
        }
        const Vec2 point(key[0].get<float>(), key[1].get<float>());
        // A number such as 1e300 is valid JSON but does not fit a float.
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            return Status::failure("[" + std::to_string(i) + "]: a key needs finite numbers, got " +
                                   key.dump());
        }
        // Equal t values would make evaluate() divide by zero.
        if (!keys.empty() && point.x <= keys.back().x) {
            return Status::failure("[" + std::to_string(i) + "]: keys need strictly increasing t, got " +
                                   key.dump() + " after " + v[i - 1].dump());
        }
        keys.push_back(point);
    }
    out = EasingCurve::fromKeys(std::move(keys));
    return {};
}

// Gives the name or the list of pairs, the two forms readEasingCurve accepts.
nlohmann::json writeEasingCurve(const EasingCurve& curve) {
    if (curve.keys().empty()) {
        return std::string(easeName(curve.ease()));
    }
    nlohmann::json list = nlohmann::json::array();
    for (const Vec2& key : curve.keys()) {
        list.push_back({key.x, key.y});
    }
    return list;
}

} // namespace sq
