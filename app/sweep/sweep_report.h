#pragma once
// A balance sweep's report as text and as JSON lines, of the figures its
// runs left (sweep_spread.h; the page is sweep_page.h's).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "sweep/sweep_description.h"
#include "sweep/sweep_run.h"
#include "sweep/sweep_spread.h"

namespace frost::app {

// A sweep that a signal stopped: its report is of the runs that finished.
struct SweepStop {
    int signal = 0;               // none: the sweep played every run
    std::size_t notFinished = 0;  // the runs under way or not begun when it came
};

// The report tells what the description played, and marks a sweep stopped
// by a signal or a merge with seeds missing as partial.
void writeSweepReport(const Spread& spread, const SweepDescription& description, std::ostream& out,
                      const SweepStop& stop = {});
// The same as JSON lines: the description's, every run's line by seed, then
// one summary line (of `runs`, by seed).
void writeSweepJson(const std::vector<SweepRun>& runs, const SweepDescription& description, std::ostream& out);
// The summary's line alone, for a sweep that wrote each run's line as it finished.
void writeSweepSummary(const Spread& spread, const SweepDescription& description, std::ostream& out,
                       const SweepStop& stop = {});

}  // namespace frost::app
