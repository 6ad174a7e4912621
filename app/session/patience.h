#pragma once
// How long a driver of the game (the story's autopilot, free play's, and so
// every run of a sweep) keeps at one place before it gives up. A place is a
// level of the story, the way into it from the main menu, or free play.
// Content or a store can make a place that never ends (a level that fails
// at each arrival, a canvas that cannot end it, a zone that stops the
// clock); without a bound the driver would retry it, and the analytics log
// grow, until someone killed the program.

#include <stdexcept>
#include <string>

#include "platform/core/world.h"

namespace frost::app {

// Thrown by a driver's frames once it has given up at a place.
class GaveUp : public std::runtime_error {
public:
    GaveUp(const std::string& place, const std::string& why)
        : std::runtime_error(place + ": " + why), place_(place), why_(why) {}
    const std::string& place() const { return place_; }
    const std::string& why() const { return why_; }

private:
    std::string place_;
    std::string why_;
};

class Patience {
public:
    // Far beyond the story's own: over 400 seeds no level was retried (a
    // fall at --die-at retries once) nor took more than 80 s of game time.
    static constexpr int kMaxAttempts = 10;
    static constexpr double kAttemptGameSeconds = 1200;
    // The game's clock (unscaled) bounds an attempt held at a time scale
    // of 0, whose game time stands still; the dialogues slow the game to a
    // fiftieth for a minute and a half at most.
    static constexpr double kAttemptClockSeconds = 3600;

    explicit Patience(const World& world) : world_(world) {}

    // An attempt at `place` begins; one at the place of the attempt before
    // counts as a retry. Throws GaveUp when the place has had its attempts.
    void begin(const std::string& place);
    // Throws GaveUp once the attempt has gone on too long; nothing before
    // the first attempt.
    void check() const;

private:
    const World& world_;
    std::string place_;
    int attempts_ = 0;
    double startedAt_ = 0;       // game seconds
    double clockStartedAt_ = 0;  // the game's clock, unscaled
};

}  // namespace frost::app
