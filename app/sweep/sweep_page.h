#pragma once
// A balance sweep's report as one page of HTML (`sweep --html REPORT.html`)
// for a designer to look at: per level a chart of the win rate, the game
// time's spread, the deaths and retries, the coins earned and spent and the
// hunger and thirst lows, on scales shared by every level; the whole run's
// distributions as histograms; the outliers with the line that replays
// each; and what was swept (the content's identity, the seeds, the play),
// so that two reports can be compared. The same runs give the same page.

#include <iosfwd>

#include "sweep/sweep_description.h"
#include "sweep/sweep_report.h"
#include "sweep/sweep_spread.h"

namespace frost::app {

void writeSweepPage(const Spread& spread, const SweepDescription& description, const SweepStop& stop,
                    std::ostream& out);

}  // namespace frost::app
