#pragma once
// The frame clock. The game clock advances by the scaled frame time, the
// unscaled clock by the frame duration; both count from the world's creation.

#include <cstdint>

namespace frost {

// Two instants closer than this count as the same: frame times are binary
// fractions that do not add up exactly (60 frames of 1/60 s make 0.99999...).
inline constexpr double kTimeEpsilon = 1e-6;

class Log;

class Time {
public:
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float frameDuration() const { return frameDuration_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool clockRunning() const { return timeScale_ > 0; }

    // Negative or absurd scales are content faults: clamped to [0, 100] and logged.
    void setTimeScale(float scale);
    // Clamped to at least 0.0001 s so that the fixed-step loop always ends.
    void setFixedDeltaTime(float seconds);
    void setFrameDuration(float seconds);

    // Frame step 2: advance both clocks by one frame.
    void beginFrame();
    // Whole fixed steps due this frame; consumes them from the accumulator.
    bool takeFixedStep();

    void setLog(Log* log) { log_ = log; }

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    float frameDuration_ = 1.0f / 60.0f;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    Log* log_ = nullptr;
};

}  // namespace frost
