/*
 * Sums runs up into distributions, per level and for the whole sweep, and keeps the seeds of the
 * extreme runs. Spread::add takes one run at a time, so a sweep can feed it as runs finish;
 * spreadOf does the same over a list. The kOutliers table drives both ends of the outliers: add
 * uses its functions to update extremes_, and outliers reads the same positions back with the
 * matching distribution. Percentiles are worked out on demand from counts of equal values.
 */
#include "sweep/sweep_spread.h"

#include <algorithm>
#include <cmath>

namespace frost::app {
namespace {

double secondsOf(const SweepRun& run) { return run.gameSeconds; }
double deathsOf(const SweepRun& run) { return static_cast<double>(run.deaths); }
double hungerOf(const SweepRun& run) { return static_cast<double>(run.hungerLow); }
double thirstOf(const SweepRun& run) { return static_cast<double>(run.thirstLow); }
// A retry is counted as a failed attempt, so a level that was lost and not tried again counts as
// well.
double retriesOf(const SweepRun& run) {
    return static_cast<double>(
        std::count_if(run.levels.begin(), run.levels.end(), [](const SweepLevel& l) { return !l.completed; }));
}
// Failed attempts are included, so this is what passed through the player's hands over the whole
// run.
double earnedOf(const SweepRun& run) {
    double sum = 0;
    for (const SweepLevel& l : run.levels) sum += static_cast<double>(l.coinsEarned);
    return sum;
}
double spentOf(const SweepRun& run) {
    double sum = 0;
    for (const SweepLevel& l : run.levels) sum += static_cast<double>(l.coinsSpent);
    return sum;
}

// The figures whose outliers a report names, in the order it names them,
// each with its distribution (the lowest and highest of which it is).
const struct {
    const char* what;
    // Chooses the comparison in Spread::add: true keeps the largest value, false the smallest.
    bool highest;
    double (*of)(const SweepRun&);
    Distribution Spread::*values;
} kOutliers[Spread::kOutlierFigures] = {
    {"longest", true, secondsOf, &Spread::gameSeconds},
    {"shortest", false, secondsOf, &Spread::gameSeconds},
    {"most retries", true, retriesOf, &Spread::retries},
    {"most deaths", true, deathsOf, &Spread::deathsPerRun},
    {"fewest coins earned", false, earnedOf, &Spread::coinsEarned},
    {"most coins spent", true, spentOf, &Spread::coinsSpent},
    {"hungriest", false, hungerOf, &Spread::hungerLow},
    {"thirstiest", false, thirstOf, &Spread::thirstLow},
};

}  // namespace

// Nearest rank: the result is a value that was added, never one in between. The median of four
// values has rank ceil(0.5 * 4) = 2, the lower of the middle two. The walk relies on counts_ being
// in ascending order of value. An empty distribution gives 0.
double Distribution::at(double fraction) const {
    if (size_ == 0) return 0;
    const double rank = std::ceil(fraction * static_cast<double>(size_));
    // Turns the rank into an index from 0 and keeps it within the values: a fraction of 0 gives
    // the lowest and one above 1 the highest.
    std::size_t index = std::min(rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1, size_ - 1);
    for (const auto& [value, count] : counts_) {
        if (index < count) return value;
        index -= count;
    }
    return highest();
}

double percentile(const std::vector<double>& values, double fraction) {
    Distribution d;
    for (const double v : values) d.add(v);
    return d.at(fraction);
}

// The sort is stable, so runs of the same seed keep the order they came in.
std::vector<SweepRun> bySeed(std::vector<SweepRun> runs) {
    std::stable_sort(runs.begin(), runs.end(), [](const SweepRun& a, const SweepRun& b) { return a.seed < b.seed; });
    return runs;
}

void Spread::add(const SweepRun& run) {
    // Counted before the loop below, which knows the first run by runs == 1.
    ++runs;
    if (run.completed) ++completed;
    if (!run.completed) notCompleted.emplace(run.seed, run.error);  // after any earlier run of the same seed
    deaths += run.deaths;
    gameSeconds.add(secondsOf(run));
    coinsEarned.add(earnedOf(run));
    coinsSpent.add(spentOf(run));
    hungerLow.add(hungerOf(run));
    thirstLow.add(thirstOf(run));
    retries.add(retriesOf(run));
    deathsPerRun.add(deathsOf(run));
    for (std::size_t i = 0; i < kOutlierFigures; ++i) {
        const double v = kOutliers[i].of(run);
        Extreme& e = extremes_[i];
        const bool beyond = kOutliers[i].highest ? v > e.value : v < e.value;
        // The first run is taken whatever its value, as there is nothing yet to compare with. A
        // tie goes to the lower seed, so the outcome does not depend on the order in which runs
        // finish: seeds 9 and 4 with three retries each name seed 4.
        if (runs == 1 || beyond || (v == e.value && run.seed < e.seed)) e = {run.seed, v};
    }
    addToLevels(run);
}

// Attempts are summed per level first, so that a run adds one value to a level's distributions
// however often it tried. Level 3 failed twice and then completed adds 1 run, 1 completed, 2
// retries and 1 run retrying.
void Spread::addToLevels(const SweepRun& run) {
    std::map<int, SweepLevel> summed;  // this run's attempts at each level
    std::map<int, int> failed;
    for (const SweepLevel& l : run.levels) {
        // The first attempt is copied in whole; try_emplace leaves an existing entry alone, and
        // the later attempts are added to it below.
        auto [it, first] = summed.try_emplace(l.level, l);
        SweepLevel& s = it->second;
        if (!first) {
            s.completed = s.completed || l.completed;
            s.gameSeconds += l.gameSeconds;
            s.coinsEarned += l.coinsEarned;
            s.coinsSpent += l.coinsSpent;
            s.deaths += l.deaths;
            s.hungerLow = std::min(s.hungerLow, l.hungerLow);
            s.thirstLow = std::min(s.thirstLow, l.thirstLow);
        }
        if (!l.completed) ++failed[l.level];
    }
    for (const auto& [number, s] : summed) {
        // Finds the level's place or the spot to insert it, which keeps `levels` sorted by number
        // without gaps being filled in.
        auto at = std::lower_bound(levels.begin(), levels.end(), number,
                                   [](const LevelSpread& l, int n) { return l.level < n; });
        if (at == levels.end() || at->level != number) {
            at = levels.insert(at, LevelSpread{});
            at->level = number;
        }
        // The reference is taken after the insertion, which may move the elements.
        LevelSpread& l = *at;
        ++l.runs;
        l.completed += s.completed ? 1 : 0;
        // failed[number] creates a 0 for a level that had no failed attempt.
        l.retries += failed[number];
        l.runsRetrying += failed[number] > 0 ? 1 : 0;
        l.deaths += s.deaths;
        l.gameSeconds.add(s.gameSeconds);
        l.coinsEarned.add(static_cast<double>(s.coinsEarned));
        l.coinsSpent.add(static_cast<double>(s.coinsSpent));
        l.hungerLow.add(s.hungerLow);
        l.thirstLow.add(s.thirstLow);
    }
}

std::vector<Outlier> Spread::outliers() const {
    std::vector<Outlier> named;
    for (std::size_t i = 0; i < kOutlierFigures; ++i) {
        const Distribution& d = this->*kOutliers[i].values;
        // When the lowest and highest are equal all runs are alike in this figure, and naming one
        // of them would say nothing. The size is tested first, as an empty distribution has
        // neither.
        if (d.size() > 0 && d.lowest() != d.highest())
            named.push_back({kOutliers[i].what, extremes_[i].seed, extremes_[i].value});
    }
    return named;
}

Spread spreadOf(const std::vector<SweepRun>& runs) {
    Spread s;
    for (const SweepRun& run : runs) s.add(run);
    return s;
}

}  // namespace frost::app
