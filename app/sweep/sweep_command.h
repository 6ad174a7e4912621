#pragma once
// `frostline sweep --seeds A..B [--part K/N] [--jobs N] [--json] [--html
// PAGE] [play options]`: plays the story (or free play, or a scenario) once
// per seed of the range (or of its K-th of N slices), each run in a process
// of its own, N at a time, and prints the spread across the runs
// (sweep_report.h), and with --html draws it (sweep_page.h). `--merge FILES`
// reports the runs that sweeps elsewhere wrote with --json, as one sweep;
// `--compare OLD NEW` what changed between two (sweep_compare.h). Its
// command line is cli_sweep.cpp.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sweep/sweep_run.h"
#include "sweep/sweep_seeds.h"

namespace frost::app {

struct SweepOptions {
    SweepPlay play;
    std::string seeds;  // "A..B", both included
    std::string part;   // "K/N": only the K-th of N equal slices of the seeds
    int jobs = 0;       // 0: one per core
    bool json = false;
    std::vector<std::string> merge;
    bool allowPartial = false;         // a merge that lacks seeds of its sweep reports what it has, saying so
    std::vector<std::string> compare;  // the JSON lines of two sweeps, before and after
    std::string html;                  // the page of the report (or comparison) is written here too
    bool progress = false;             // progress drawn on `err`, which is a terminal
    std::string contentIdentity;       // of the content played, told with the runs
};

// 0 when every run completed, 1 when one did not, 2 when the sweep could not
// be run (bad options, a merged file that is not a sweep's, a merge missing
// seeds without allowPartial, a page that could not be written); stopped by a
// signal (SIGINT, SIGTERM, SIGHUP), 128 + the signal, after the report of the
// runs that finished, marked partial. With --json the description's line
// comes first, each run's line as the run finishes, then the summary's.
int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err);

}  // namespace frost::app
