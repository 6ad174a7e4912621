#pragma once
// The runs that sweeps wrote as JSON lines (`sweep --json`), read back from
// their files: the parts of one sweep made on other machines, or whole
// sweeps, for `sweep --merge` and `sweep --compare`.

#include <string>
#include <vector>

#include "sweep/sweep_description.h"
#include "sweep/sweep_run.h"

namespace frost::app {

struct SweptFiles {
    std::vector<SweepRun> runs;  // by seed
    // What they swept. Parts of one sweep give that sweep (its seeds, no
    // part); whole sweeps of one play over other seeds give the play; files
    // that do not say (written before sweeps said what they played) give
    // "the runs of N files".
    SweepDescription description;
};

// Throws std::runtime_error naming the file and line of anything that is
// not a sweep's line, a seed that two files hold, files of different plays
// or content, and, unless `allowPartial`, the seeds of the sweep's range
// that no file holds; with it, those are its description's `missing`.
SweptFiles readSweepFiles(const std::vector<std::string>& files, bool allowPartial);

}  // namespace frost::app
