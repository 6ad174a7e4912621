#pragma once
// A long sweep's progress on a terminal: one line on stderr, drawn again in
// place as runs finish ("1200/400000 runs, 201.5 runs/s, 33 min left"), at
// most ten times a second, and wiped before anything else is written. A
// sweep whose stderr is not a terminal draws none.

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace frost::app {

class SweepProgress {
public:
    using Clock = std::chrono::steady_clock;
    // Draws nothing when not `shown`.
    SweepProgress(std::ostream& err, std::size_t runs, bool shown, Clock::time_point start = Clock::now());
    ~SweepProgress();
    SweepProgress(const SweepProgress&) = delete;
    SweepProgress& operator=(const SweepProgress&) = delete;

    // `done` runs have finished by `now`.
    void update(std::size_t done, Clock::time_point now = Clock::now());
    // Takes the line away, so that what comes next starts on a clean line.
    void wipe();

    // The line for `done` of `runs` after `seconds`.
    static std::string line(std::size_t done, std::size_t runs, double seconds);

private:
    std::ostream& err_;
    std::size_t runs_;
    bool shown_;
    Clock::time_point start_;
    Clock::time_point drawn_{};
    bool onScreen_ = false;
};

}  // namespace frost::app
