#include "sweep/sweep_spread.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <optional>

namespace frost::app {
namespace {

double retriesOf(const SweepRun& run) {
    return static_cast<double>(
        std::count_if(run.levels.begin(), run.levels.end(), [](const SweepLevel& l) { return !l.completed; }));
}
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

Distribution each(const std::vector<SweepRun>& runs, const std::function<double(const SweepRun&)>& figure) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const SweepRun& run : runs) values.push_back(figure(run));
    return Distribution(std::move(values));
}

std::vector<LevelSpread> spreadByLevel(const std::vector<SweepRun>& runs) {
    struct Seen {
        std::vector<double> seconds, earned, spent, hunger, thirst;
        LevelSpread spread;
    };
    std::map<int, Seen> levels;
    for (const SweepRun& run : runs) {
        std::map<int, SweepLevel> summed;  // this run's attempts at each level
        std::map<int, int> failed;
        for (const SweepLevel& l : run.levels) {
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
            Seen& seen = levels[number];
            seen.spread.level = number;
            ++seen.spread.runs;
            seen.spread.completed += s.completed ? 1 : 0;
            seen.spread.retries += failed[number];
            seen.spread.runsRetrying += failed[number] > 0 ? 1 : 0;
            seen.spread.deaths += s.deaths;
            seen.seconds.push_back(s.gameSeconds);
            seen.earned.push_back(static_cast<double>(s.coinsEarned));
            seen.spent.push_back(static_cast<double>(s.coinsSpent));
            seen.hunger.push_back(s.hungerLow);
            seen.thirst.push_back(s.thirstLow);
        }
    }
    std::vector<LevelSpread> out;
    for (auto& [number, seen] : levels) {
        LevelSpread s = std::move(seen.spread);
        s.gameSeconds = Distribution(std::move(seen.seconds));
        s.coinsEarned = Distribution(std::move(seen.earned));
        s.coinsSpent = Distribution(std::move(seen.spent));
        s.hungerLow = Distribution(std::move(seen.hunger));
        s.thirstLow = Distribution(std::move(seen.thirst));
        out.push_back(std::move(s));
    }
    return out;
}

// The first seed with the highest (or lowest) figure; runs are by seed.
// Nothing when every run has the same figure: no seed stands out then.
std::optional<Outlier> extreme(const std::vector<SweepRun>& runs, const char* what, bool highest,
                               const std::function<double(const SweepRun&)>& figure) {
    const SweepRun* best = &runs.front();
    bool alike = true;
    for (const SweepRun& run : runs) {
        const double v = figure(run), b = figure(*best);
        if (v != b) alike = false;
        if (highest ? v > b : v < b) best = &run;
    }
    if (alike) return std::nullopt;
    return Outlier{what, best->seed, figure(*best)};
}

}  // namespace

Distribution::Distribution(std::vector<double> values) : values_(std::move(values)) {
    std::sort(values_.begin(), values_.end());
}

double Distribution::at(double fraction) const {
    if (values_.empty()) return 0;
    const double rank = std::ceil(fraction * static_cast<double>(values_.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values_[std::min(index, values_.size() - 1)];
}

double Distribution::mean() const {
    if (values_.empty()) return 0;
    return std::accumulate(values_.begin(), values_.end(), 0.0) / static_cast<double>(values_.size());
}

double percentile(std::vector<double> values, double fraction) { return Distribution(std::move(values)).at(fraction); }

std::vector<SweepRun> bySeed(std::vector<SweepRun> runs) {
    std::stable_sort(runs.begin(), runs.end(), [](const SweepRun& a, const SweepRun& b) { return a.seed < b.seed; });
    return runs;
}

Spread spreadOf(const std::vector<SweepRun>& given) {
    const auto earlier = [](const SweepRun& a, const SweepRun& b) { return a.seed < b.seed; };
    // A sweep's runs come by seed; a copy only for runs given otherwise.
    std::vector<SweepRun> sorted;
    if (!std::is_sorted(given.begin(), given.end(), earlier)) sorted = bySeed(given);
    const std::vector<SweepRun>& runs = sorted.empty() ? given : sorted;
    Spread s;
    s.runs = static_cast<int>(runs.size());
    for (const SweepRun& run : runs) {
        if (run.completed) ++s.completed;
        if (!run.completed) s.notCompleted.push_back(run.seed);
        s.deaths += run.deaths;
    }
    if (runs.empty()) return s;
    const auto seconds = [](const SweepRun& r) { return r.gameSeconds; };
    const auto deaths = [](const SweepRun& r) { return static_cast<double>(r.deaths); };
    const auto hunger = [](const SweepRun& r) { return static_cast<double>(r.hungerLow); };
    const auto thirst = [](const SweepRun& r) { return static_cast<double>(r.thirstLow); };
    s.gameSeconds = each(runs, seconds);
    s.coinsEarned = each(runs, earnedOf);
    s.coinsSpent = each(runs, spentOf);
    s.hungerLow = each(runs, hunger);
    s.thirstLow = each(runs, thirst);
    s.retries = each(runs, retriesOf);
    s.deathsPerRun = each(runs, deaths);
    s.levels = spreadByLevel(runs);
    for (const std::optional<Outlier>& o :
         {extreme(runs, "longest", true, seconds), extreme(runs, "shortest", false, seconds),
          extreme(runs, "most retries", true, retriesOf), extreme(runs, "most deaths", true, deaths),
          extreme(runs, "fewest coins earned", false, earnedOf), extreme(runs, "most coins spent", true, spentOf),
          extreme(runs, "hungriest", false, hunger), extreme(runs, "thirstiest", false, thirst)})
        if (o) s.outliers.push_back(*o);
    return s;
}

}  // namespace frost::app
