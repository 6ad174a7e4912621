#pragma once
// The numbers of a balance sweep across its runs, which its reports (text,
// JSON, the page) show: by level, completion, retries and deaths, game
// time, coins earned and spent, hunger and thirst lows; the same for the
// whole run; and the seeds of the outliers, each of which `play --seed`
// replays exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sweep/sweep_run.h"

namespace frost::app {

// One figure's values across the runs, in order.
class Distribution {
public:
    Distribution() = default;
    explicit Distribution(std::vector<double> values);
    // The value at `fraction` (0 to 1) by nearest rank: always one of the
    // values, so the same runs give the same figure wherever they ran; 0
    // when there is none.
    double at(double fraction) const;
    double median() const { return at(0.5); }
    double lowest() const { return values_.empty() ? 0 : values_.front(); }
    double highest() const { return values_.empty() ? 0 : values_.back(); }
    double mean() const;
    const std::vector<double>& values() const { return values_; }

private:
    std::vector<double> values_;
};

// `values` at `fraction`, as Distribution::at.
double percentile(std::vector<double> values, double fraction);

// One level across the runs that reached it: each run's attempts summed.
struct LevelSpread {
    int level = 0;
    int runs = 0;       // runs that played it
    int completed = 0;  // runs that completed it
    int retries = 0;    // failed attempts, all runs together
    int runsRetrying = 0;
    int deaths = 0;
    Distribution gameSeconds, coinsEarned, coinsSpent, hungerLow, thirstLow;
    // The share of its attempts that won it (each run's last attempt, and every failed one before).
    double winRate() const {
        const int attempts = completed + retries;
        return attempts > 0 ? static_cast<double>(completed) / attempts : 0;
    }
};

// The seed with the most of a figure (or the least), to replay.
struct Outlier {
    const char* what;
    std::uint64_t seed;
    double value;
};

struct Spread {
    int runs = 0;
    int completed = 0;
    std::vector<std::uint64_t> notCompleted;
    int deaths = 0;
    Distribution gameSeconds, coinsEarned, coinsSpent, hungerLow, thirstLow, retries, deathsPerRun;
    std::vector<LevelSpread> levels;
    std::vector<Outlier> outliers;  // the first seed of each extreme; none for a figure every run shares
};

// `runs` in any order: the outliers named are the first by seed.
Spread spreadOf(const std::vector<SweepRun>& runs);

std::vector<SweepRun> bySeed(std::vector<SweepRun> runs);

}  // namespace frost::app
