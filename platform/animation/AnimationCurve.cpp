#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sq {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
    : keys_(std::move(keys)), slopes_(keys_.size(), 0.0f) {
    assert(std::is_sorted(keys_.begin(), keys_.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time <= b.time; }) &&
           "curve keys must be in strictly increasing time");

    // Automatic tangents: flat at the ends, at peaks and dips; elsewhere the slope through the
    // neighbours, limited to three times the gentler neighbouring slope so no segment overshoots.
    for (std::size_t i = 1; i + 1 < keys_.size(); ++i) {
        const Keyframe& before = keys_[i - 1];
        const Keyframe& key = keys_[i];
        const Keyframe& after = keys_[i + 1];
        const float slopeIn = (key.value - before.value) / (key.time - before.time);
        const float slopeOut = (after.value - key.value) / (after.time - key.time);
        if (slopeIn * slopeOut <= 0.0f) {
            continue;
        }
        const float through = (after.value - before.value) / (after.time - before.time);
        const float limit = 3.0f * std::min(std::abs(slopeIn), std::abs(slopeOut));
        slopes_[i] = std::copysign(std::min(std::abs(through), limit), through);
    }
}

std::size_t AnimationCurve::segmentAt(float time, std::size_t& cursor) const {
    const std::size_t last = keys_.size() - 1;
    const auto inSegment = [&](std::size_t i) {
        return i < last && keys_[i].time <= time && time < keys_[i + 1].time;
    };
    // Most frames land in the remembered segment or the one after it
    if (inSegment(cursor)) {
        return cursor;
    }
    if (inSegment(cursor + 1)) {
        return ++cursor;
    }
    // A jump: the last key whose time is <= time
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    cursor = std::min(static_cast<std::size_t>(after - keys_.begin()) - 1, last - 1);
    return cursor;
}

float AnimationCurve::evaluate(float time, std::size_t& cursor) const {
    // Outside the keys the curve holds the end values
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }

    const std::size_t i = segmentAt(time, cursor);
    const Keyframe& from = keys_[i];
    const Keyframe& to = keys_[i + 1];
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    switch (from.interp) {
    case Interpolation::Constant:
        return from.value;
    case Interpolation::Linear:
        return from.value + (to.value - from.value) * s;
    case Interpolation::Smooth: {
        // Cubic Hermite basis
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
        const float h10 = s3 - 2.0f * s2 + s;
        const float h01 = -2.0f * s3 + 3.0f * s2;
        const float h11 = s3 - s2;
        return h00 * from.value + h10 * span * slopes_[i] + h01 * to.value + h11 * span * slopes_[i + 1];
    }
    }
    return from.value;
}

float AnimationCurve::evaluateStepped(float time, std::size_t& cursor) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    return keys_[segmentAt(time, cursor)].value;
}

} // namespace sq
