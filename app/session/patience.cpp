/*
 * Counts the attempts made in a row at one place and times the current one on two clocks, throwing
 * GaveUp past a bound. begin() records the starting times that check() measures from.
 */
#include "session/patience.h"

#include <cstdio>

namespace frost::app {
namespace {

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", s);
    return text;
}

}  // namespace

void Patience::begin(const std::string& place) {
    // Another place restarts the count at 1, so going A, B, A never adds up.
    attempts_ = place == place_ ? attempts_ + 1 : 1;
    place_ = place;
    startedAt_ = world_.time().time();
    clockStartedAt_ = world_.time().unscaledTime();
    // Attempts 1 to 10 pass; the eleventh throws before it runs.
    if (attempts_ > kMaxAttempts) throw GaveUp(place_, "it failed " + std::to_string(kMaxAttempts) + " times in a row");
}

void Patience::check() const {
    if (place_.empty()) return;
    const Time& time = world_.time();
    if (time.time() - startedAt_ > kAttemptGameSeconds)
        throw GaveUp(place_, "it has not ended after " + seconds(kAttemptGameSeconds) + " s of game time");
    if (time.unscaledTime() - clockStartedAt_ > kAttemptClockSeconds) {
        char scale[32];
        std::snprintf(scale, sizeof scale, "%g", time.timeScale());
        throw GaveUp(place_, "it has not ended after " + seconds(kAttemptClockSeconds) +
                                 " s of the game's clock, the game running at a time scale of " + scale);
    }
}

}  // namespace frost::app
