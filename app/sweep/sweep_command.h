#pragma once
// `frostline sweep --seeds A..B [--jobs N] [--json] [play options]`: plays
// the story (or free play, or a scenario) once per seed, each run in a
// process of its own, N at a time, and prints the spread across the runs
// (sweep_report.h). `--merge FILES` reports the runs that sweeps elsewhere
// wrote with --json, as one sweep. Its command line is cli_sweep.cpp.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sweep/sweep_run.h"

namespace frost::app {

struct SweepOptions {
    SweepPlay play;
    std::string seeds;  // "A..B", both included
    int jobs = 0;  // 0: one per core
    bool json = false;
    std::vector<std::string> merge;
};

// The seeds of "A..B" (or a single "A"); throws std::invalid_argument with
// what was expected.
std::vector<std::uint64_t> parseSeedRange(const std::string& text);
// Why `text` is not a range of seeds (what parseSeedRange would say), or "".
std::string seedRangeFault(const std::string& text);

// 0 when every run completed, 1 when one did not, 2 when the sweep could not
// be run (bad options, a merged file that is not a sweep's); stopped by a
// signal (SIGINT, SIGTERM, SIGHUP), 128 + the signal, after the report of the
// runs that finished, marked partial. With --json each run's line is written
// as the run finishes, then the summary's.
int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err);

}  // namespace frost::app
