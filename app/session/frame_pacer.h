#pragma once
// Runs the world's frames for the autopilots: as fast as the machine allows,
// or paced to the wall clock in real-time mode; and gives up for them at a
// place kept at too long (patience.h).

#include <chrono>

#include "session/patience.h"
#include "platform/core/world.h"

namespace frost::app {

class FramePacer {
public:
    FramePacer(World& world, bool realtime)
        : world_(world), realtime_(realtime), start_(Clock::now()), unscaledStart_(world.time().unscaledTime()) {}

    // One frame; in real-time mode it returns when the frame's time has come.
    // Throws Interrupted after the frame once Ctrl-C or SIGTERM is noted, and
    // GaveUp once the place begun in patience() has gone on too long.
    void step();
    double wallSeconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    Patience& patience() { return patience_; }

private:
    using Clock = std::chrono::steady_clock;
    World& world_;
    bool realtime_;
    Clock::time_point start_;
    double unscaledStart_;
    Patience patience_{world_};
};

}  // namespace frost::app
