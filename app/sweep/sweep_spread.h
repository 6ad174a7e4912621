#pragma once
// The numbers of a balance sweep across its runs, which its reports (text,
// JSON, the page) show: by level, completion, retries and deaths, game
// time, coins earned and spent, hunger and thirst lows; the same for the
// whole run; and the seeds of the outliers, each of which `play --seed`
// replays exactly.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sweep/sweep_run.h"

namespace frost::app {

// One figure's values across the runs, kept as each value once with how
// many runs had it: a level's figures are tenths of seconds, whole coins
// and whole points of hunger, which a sweep of a million runs has about as
// many of as one of a thousand (the whole run's game time, to the frame,
// is the one that may take a value a run).
class Distribution {
public:
    void add(double value) {
        ++counts_[value];
        ++size_;
    }
    // The value at `fraction` (0 to 1) by nearest rank: always one of the
    // values, so the same runs give the same figure wherever they ran; 0
    // when there is none.
    double at(double fraction) const;
    double median() const { return at(0.5); }
    double lowest() const { return counts_.empty() ? 0 : counts_.begin()->first; }
    double highest() const { return counts_.empty() ? 0 : counts_.rbegin()->first; }
    std::size_t size() const { return size_; }
    // Each value, from the lowest, with how many runs had it.
    const std::map<double, std::size_t>& counts() const { return counts_; }

private:
    std::map<double, std::size_t> counts_;
    std::size_t size_ = 0;
};

// `values` at `fraction`, as Distribution::at.
double percentile(const std::vector<double>& values, double fraction);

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

// The figures of the runs added so far, gathered as each run ends, so that
// a sweep keeps what its report shows and not the runs themselves. Runs
// may come in any order: what is told by seed (the outliers, the runs that
// did not complete) comes out the same as from the runs by seed.
class Spread {
public:
    void add(const SweepRun& run);

    int runs = 0;
    int completed = 0;
    std::multimap<std::uint64_t, std::string> notCompleted;  // by seed: why, if the run could tell
    int deaths = 0;
    Distribution gameSeconds, coinsEarned, coinsSpent, hungerLow, thirstLow, retries, deathsPerRun;
    std::vector<LevelSpread> levels;  // by level
    // The first seed of each extreme; none for a figure every run shares.
    std::vector<Outlier> outliers() const;

    // The figures whose outliers are named (sweep_spread.cpp).
    static constexpr std::size_t kOutlierFigures = 8;

private:
    void addToLevels(const SweepRun& run);
    // For each figure, the first seed by seed with its extreme so far.
    struct Extreme {
        std::uint64_t seed = 0;
        double value = 0;
    };
    Extreme extremes_[kOutlierFigures];
};

Spread spreadOf(const std::vector<SweepRun>& runs);

std::vector<SweepRun> bySeed(std::vector<SweepRun> runs);

}  // namespace frost::app
