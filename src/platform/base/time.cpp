/*
 * Advances the clocks once per beginFrame and banks the scaled time, which takeFixedStep then pays
 * out one step per call until it returns false.
 */
#include "platform/base/time.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"

namespace frost {

void Time::setTimeScale(float scale) {
    // Written negated so that NaN, which fails every comparison, is caught too and becomes 0.
    if (!(scale >= 0 && scale <= 100)) {
        const float clamped = scale > 100 ? 100.0f : 0.0f;
        if (log_) log_->warning("time scale " + std::to_string(scale) + " is outside 0 to 100; using " +
                                std::to_string(clamped));
        scale = clamped;
    }
    timeScale_ = scale;
}

void Time::setFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(seconds, 0.0001f); }

void Time::setFrameDuration(float seconds) { frameDuration_ = std::max(seconds, 0.0001f); }

void Time::beginFrame() {
    ++frameCount_;
    unscaledDeltaTime_ = frameDuration_;
    deltaTime_ = frameDuration_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += frameDuration_;
    fixedAccumulator_ += deltaTime_;
}

bool Time::takeFixedStep() {
    if (fixedAccumulator_ + kTimeEpsilon < fixedDeltaTime_) return false;
    // The remainder carries over: 0.0333 banked less 0.02 leaves 0.0133 for the next frame.
    fixedAccumulator_ -= fixedDeltaTime_;
    return true;
}

}  // namespace frost
