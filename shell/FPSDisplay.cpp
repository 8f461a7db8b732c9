/*
 * Measures the frame rate over intervals and writes it to the Label on the same object. update
 * adds one sample a frame; when the countdown runs out it derives the rate, updates the average
 * and then the median that depends on it, and begins a new interval.
 */
#include "shell/FPSDisplay.h"

#include "platform/scene/Engine.h"
#include "platform/ui/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace sq {

void FPSDisplay::describe(ClassBuilder<FPSDisplay>& c) {
    c.field("updateInterval", &FPSDisplay::updateInterval)
        .field("showMedian", &FPSDisplay::showMedian)
        .field("medianLearnrate", &FPSDisplay::medianLearnrate)
        .operation("ResetMedianAndAverage", &FPSDisplay::resetMedianAndAverage);
}

void FPSDisplay::resetMedianAndAverage() {
    median_ = 0.0f;
    average_ = 0.0f;
}

void FPSDisplay::start() {
    label_ = object().getComponent<Label>();
    timeleft_ = updateInterval;
}

void FPSDisplay::update() {
    const GameTime& time = engine().time();
    timeleft_ -= time.deltaTime;
    // At time scale 1, a frame of 0.02 s adds 50; dividing the sum by frames_ gives the mean of
    // these rates.
    accum_ += time.timeScale / time.deltaTime;
    ++frames_;
    if (timeleft_ > 0.0f) {
        return;
    }

    // The interval is over: the rate, its running average and its running median
    currentFPS_ = accum_ / static_cast<float>(frames_);
    // Closes a tenth of the gap each interval: from 0, a steady rate of 60 gives 6, then 11.4.
    average_ += (std::abs(currentFPS_) - average_) * 0.1f;
    const float towards = currentFPS_ >= median_ ? 1.0f : -1.0f;
    // The step is capped by the remaining gap, so the median does not overshoot the current rate.
    median_ += towards * std::min(average_ * medianLearnrate, std::abs(currentFPS_ - median_));

    if (Label* label = label_.get()) {
        const float shown = showMedian ? median_ : currentFPS_;
        // fmt::format allocates; this runs once an interval, not every frame
        label->setText(fmt::format("{:.2f} FPS ({:.1f} ms)", shown, 1000.0f / shown));
    }
    timeleft_ = updateInterval;
    accum_ = 0.0f;
    frames_ = 0;
}

} // namespace sq
