#pragma once
// What a content change moved (`sweep --compare OLD.jsonl NEW.jsonl`): per
// level, the median game time, the win rate and the median coins earned
// and spent before and after, with each change's sign and size, so that a
// designer sees at once that level 7 got 30% longer.

#include <iosfwd>
#include <optional>
#include <vector>

#include "sweep/sweep_files.h"

namespace frost::app {

// One figure before and after; nothing on a side that did not play it.
struct Change {
    std::optional<double> before, after;
    // after - before, and that over before (nothing from 0 or a missing side).
    std::optional<double> difference() const;
    std::optional<double> relative() const;
};

struct LevelChange {
    int level = 0;  // 0: the whole run
    Change medianSeconds, winRate, coinsEarned, coinsSpent;
};

struct Comparison {
    SweepDescription before, after;
    int runsBefore = 0, runsAfter = 0;
    LevelChange whole;
    std::vector<LevelChange> levels;  // every level either side played, in order
};

Comparison compareSweeps(const SweptFiles& before, const SweptFiles& after);

// The comparison as text: the largest moves first, then a line per level.
void writeComparison(const Comparison& comparison, std::ostream& out);
// The same as one page of HTML: a chart per figure, a bar per level.
void writeComparisonPage(const Comparison& comparison, std::ostream& out);

}  // namespace frost::app
