#pragma once
// A frame-rate readout (content class "FPSDisplay", beside a Label).
//
// Fields (content keys):
//   updateInterval   0.5    seconds of game time between updates of the label
//   showMedian       false  show the running median rather than the last measured rate
//   medianLearnrate  0.05   step factor of the running median
// Operation "ResetMedianAndAverage": median and average back to 0.
// start   takes the Label on the same object; the interval begins
// update  sums time scale / frame time over the interval; when it has run out: the rate is the
//         mean of the sums, average += (|rate| - average) * 0.1, median moves towards the rate by
//         at most average * medianLearnrate, and the label shows "{v:.2f} FPS ({1000/v:.1f} ms)"
//         (no Label: the numbers are still kept)
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class Label;

class FPSDisplay final : public Component {
public:
    static void describe(ClassBuilder<FPSDisplay>& c);

    float updateInterval = 0.5f;
    bool showMedian = false;
    float medianLearnrate = 0.05f;

    float currentFPS() const { return currentFPS_; }
    float fpsMedian() const { return median_; }
    float fpsAverage() const { return average_; }
    void resetMedianAndAverage();

    void start() override;
    void update() override;

private:
    float accum_ = 0.0f;
    int frames_ = 0;
    float timeleft_ = 0.0f;
    float currentFPS_ = 0.0f;
    float median_ = 0.0f;
    float average_ = 0.0f;
    ComponentRef<Label> label_;
};

} // namespace sq
