#pragma once
// A clip bound to one player's object: each curve resolved once to a target and a channel, so
// that evaluating the clip every frame does no lookups by name and no allocation.
//
// Binding skips, with one log line each, a curve whose path names no object and a curve whose
// property the object does not have (no renderer, no such material property, no image).
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSink.h"
#include "platform/animation/AnimationTargetResolver.h"

#include <cstddef>
#include <vector>

namespace sq {

class ClipBinding {
public:
    ClipBinding() = default;
    // `clip` must outlive the binding (players keep it alive through their shared_ptr).
    ClipBinding(const AnimationClip& clip, AnimationTargetResolver& resolver);

    // Writes every bound curve's value at `time` (seconds into the clip, already wrapped) to
    // the sink, in the clip's curve order.
    void evaluate(float time, AnimationSink& sink);

    std::size_t boundCurveCount() const { return curves_.size(); }

private:
    struct BoundCurve {
        const AnimationCurve* curve = nullptr;
        PropertyKind kind = PropertyKind::Position;
        int target = -1;
        int channel = 0;
        int materialProperty = -1;
        std::size_t cursor = 0;
    };

    std::vector<BoundCurve> curves_;
};

} // namespace sq
