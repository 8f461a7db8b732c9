#pragma once
// One animated value over time: keys at increasing times, joined segment by segment.
//
// Each key says how the segment from it to the next key is drawn:
//   Linear    straight line between the two values
//   Constant  holds the key's value until the next key
//   Smooth    cubic Hermite; tangents are automatic: the slope through the neighbouring keys,
//             flat at the first and last key and at a key that is a peak or a dip, and limited so
//             that the curve never swings past the values of the segment's own keys
// Before the first key the curve holds the first value, after the last key the last value.
//
// Evaluation takes a cursor the caller keeps (one per bound curve): a clip that moves forward a
// little each frame finds its segment at the cursor or just after it, and a jump falls back to a
// binary search. Evaluation does not allocate.
#include <cstddef>
#include <vector>

namespace sq {

enum class Interpolation { Linear, Constant, Smooth };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    Interpolation interp = Interpolation::Linear; // for the segment that starts at this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must be in strictly increasing time (the clip reader checks this for content).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float evaluate(float time, std::size_t& cursor) const;
    // The value as if every segment were Constant; the active flag is read this way.
    float evaluateStepped(float time, std::size_t& cursor) const;

    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    // Index of the key that starts the segment holding `time`, with `time` inside the keys' range.
    std::size_t segmentAt(float time, std::size_t& cursor) const;

    std::vector<Keyframe> keys_;
    std::vector<float> slopes_; // automatic tangent at each key, used by Smooth segments
};

} // namespace sq
