#pragma once
// The spread of a balance sweep across its runs: by level, completion,
// retries and deaths, game time, coins earned and spent, hunger and thirst
// lows (10th percentile, median, 90th); for the whole run the same; and the
// seeds of the outliers, each of which `play --seed` replays exactly.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "sweep/sweep_run.h"

namespace frost::app {

// The value at `fraction` (0 to 1) of `values` by nearest rank: always one
// of the values, so the same runs give the same figure wherever they ran.
double percentile(std::vector<double> values, double fraction);

// A sweep that a signal stopped: its report is of the runs that finished.
struct SweepStop {
    int signal = 0;               // none: the sweep played every run
    std::size_t notFinished = 0;  // the runs under way or not begun when it came
};

// `runs` in any order (they are reported by seed); `what` names what each
// run played ("the story", "free play", a scenario file).
void writeSweepReport(std::vector<SweepRun> runs, const std::string& what, std::ostream& out,
                      const SweepStop& stop = {});
// The same as JSON lines: every run's line by seed, then one summary line.
void writeSweepJson(std::vector<SweepRun> runs, const std::string& what, std::ostream& out);
// The summary's line alone, for a sweep that wrote each run's line as it finished.
void writeSweepSummary(const std::vector<SweepRun>& runs, const std::string& what, std::ostream& out,
                       const SweepStop& stop = {});

}  // namespace frost::app
