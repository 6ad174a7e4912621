#include "sweep/sweep_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <ostream>

#include "session/interrupt.h"

namespace frost::app {
namespace {

struct Quantiles {
    double p10 = 0, median = 0, p90 = 0;
};

Quantiles quantiles(const std::vector<double>& values) {
    return {percentile(values, 0.1), percentile(values, 0.5), percentile(values, 0.9)};
}

// One level across the runs that reached it: each run's attempts summed.
struct LevelSpread {
    int level = 0;
    int runs = 0;        // runs that played it
    int completed = 0;   // runs that completed it
    int retries = 0;     // failed attempts, all runs together
    int runsRetrying = 0;
    int deaths = 0;
    Quantiles gameSeconds, coinsEarned, coinsSpent, hungerLow, thirstLow;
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
    Quantiles gameSeconds, coinsEarned, coinsSpent, hungerLow, thirstLow, retries;
    std::vector<LevelSpread> levels;
    std::vector<Outlier> outliers;
};

double retriesOf(const SweepRun& run) {
    return static_cast<double>(std::count_if(run.levels.begin(), run.levels.end(),
                                             [](const SweepLevel& l) { return !l.completed; }));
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

std::vector<double> each(const std::vector<SweepRun>& runs, const std::function<double(const SweepRun&)>& figure) {
    std::vector<double> values;
    for (const SweepRun& run : runs) values.push_back(figure(run));
    return values;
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
        LevelSpread s = seen.spread;
        s.gameSeconds = quantiles(seen.seconds);
        s.coinsEarned = quantiles(seen.earned);
        s.coinsSpent = quantiles(seen.spent);
        s.hungerLow = quantiles(seen.hunger);
        s.thirstLow = quantiles(seen.thirst);
        out.push_back(s);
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

Spread spreadOf(const std::vector<SweepRun>& runs) {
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
    s.gameSeconds = quantiles(each(runs, seconds));
    s.coinsEarned = quantiles(each(runs, earnedOf));
    s.coinsSpent = quantiles(each(runs, spentOf));
    s.hungerLow = quantiles(each(runs, hunger));
    s.thirstLow = quantiles(each(runs, thirst));
    s.retries = quantiles(each(runs, retriesOf));
    s.levels = spreadByLevel(runs);
    for (const std::optional<Outlier>& o :
         {extreme(runs, "longest", true, seconds), extreme(runs, "shortest", false, seconds),
          extreme(runs, "most retries", true, retriesOf), extreme(runs, "most deaths", true, deaths),
          extreme(runs, "fewest coins earned", false, earnedOf), extreme(runs, "most coins spent", true, spentOf),
          extreme(runs, "hungriest", false, hunger), extreme(runs, "thirstiest", false, thirst)})
        if (o) s.outliers.push_back(*o);
    return s;
}

std::vector<SweepRun> bySeed(std::vector<SweepRun> runs) {
    std::sort(runs.begin(), runs.end(), [](const SweepRun& a, const SweepRun& b) { return a.seed < b.seed; });
    return runs;
}

std::string format(const char* pattern, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string range(const Quantiles& q, const char* unit = "") {
    return format("%.0f%s / %.0f%s / %.0f%s", q.p10, unit, q.median, unit, q.p90, unit);
}

Json toJson(const Quantiles& q) { return {{"p10", q.p10}, {"median", q.median}, {"p90", q.p90}}; }

}  // namespace

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(fraction * static_cast<double>(values.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

void writeSweepReport(std::vector<SweepRun> runs, const std::string& what, std::ostream& out, const SweepStop& stop) {
    runs = bySeed(std::move(runs));
    const Spread s = spreadOf(runs);
    out << "sweep: " << s.runs << " runs of " << what << ", " << s.completed << " completed, " << s.runs - s.completed
        << " not";
    if (stop.signal != 0)
        out << " (partial: stopped by " << signalName(stop.signal) << ", " << stop.notFinished << " runs not finished)";
    out << "\n";
    if (runs.empty()) return;
    if (!s.levels.empty()) {
        out << "level  completed  retries (runs)  deaths  game time s (p10 / median / p90)  coins earned  coins spent"
               "  hunger low  thirst low\n";
        for (const LevelSpread& l : s.levels)
            out << format("%5d  %4d/%-4d  %5d (%4d)    %6d  %-34s %-13s %-12s %-11s %s\n", l.level, l.completed, l.runs,
                          l.retries, l.runsRetrying, l.deaths, range(l.gameSeconds).c_str(),
                          format("%.0f", l.coinsEarned.median).c_str(), format("%.0f", l.coinsSpent.median).c_str(),
                          format("%.0f", l.hungerLow.median).c_str(), format("%.0f", l.thirstLow.median).c_str());
        out << "(coins and lows: the median across the runs)\n";
    }
    out << "whole run (p10 / median / p90): game time " << range(s.gameSeconds, " s") << "; retries "
        << range(s.retries) << "; coins earned " << range(s.coinsEarned) << ", spent " << range(s.coinsSpent)
        << "; hunger low " << range(s.hungerLow) << ", thirst low " << range(s.thirstLow) << "; " << s.deaths
        << " deaths in all\n";
    out << "outliers (replay with play --seed N):";
    if (s.outliers.empty()) out << " none, every run alike";
    for (const Outlier& o : s.outliers) out << format(" %s %llu (%.1f);", o.what, static_cast<unsigned long long>(o.seed), o.value);
    out << "\n";
    if (!s.notCompleted.empty()) {
        out << "not completed:";
        for (const std::uint64_t seed : s.notCompleted) out << " " << seed;
        out << "\n";
        for (const SweepRun& run : runs)
            if (!run.completed && !run.error.empty()) out << "  seed " << run.seed << ": " << run.error << "\n";
    }
}

void writeSweepJson(std::vector<SweepRun> runs, const std::string& what, std::ostream& out) {
    runs = bySeed(std::move(runs));
    for (const SweepRun& run : runs) out << toJsonLine(run) << "\n";
    writeSweepSummary(runs, what, out);
}

void writeSweepSummary(const std::vector<SweepRun>& runs, const std::string& what, std::ostream& out,
                       const SweepStop& stop) {
    const std::vector<SweepRun> sorted = bySeed(runs);  // the outliers are the first by seed
    const Spread s = spreadOf(sorted);
    Json levels = Json::array();
    for (const LevelSpread& l : s.levels)
        levels.push_back({{"level", l.level},
                          {"runs", l.runs},
                          {"completed", l.completed},
                          {"retries", l.retries},
                          {"runs_retrying", l.runsRetrying},
                          {"deaths", l.deaths},
                          {"game_seconds", toJson(l.gameSeconds)},
                          {"coins_earned", toJson(l.coinsEarned)},
                          {"coins_spent", toJson(l.coinsSpent)},
                          {"hunger_low", toJson(l.hungerLow)},
                          {"thirst_low", toJson(l.thirstLow)}});
    Json outliers = Json::array();
    for (const Outlier& o : s.outliers) outliers.push_back({{"what", o.what}, {"seed", o.seed}, {"value", o.value}});
    Json summary = {{"runs", s.runs},
                    {"played", what},
                    {"completed", s.completed},
                    {"not_completed", s.notCompleted},
                    {"deaths", s.deaths},
                    {"game_seconds", toJson(s.gameSeconds)},
                    {"retries", toJson(s.retries)},
                    {"coins_earned", toJson(s.coinsEarned)},
                    {"coins_spent", toJson(s.coinsSpent)},
                    {"hunger_low", toJson(s.hungerLow)},
                    {"thirst_low", toJson(s.thirstLow)},
                    {"levels", std::move(levels)},
                    {"outliers", std::move(outliers)},
                    {"partial", stop.signal != 0}};
    if (stop.signal != 0) {
        summary["stopped_by"] = signalName(stop.signal);
        summary["not_finished"] = stop.notFinished;
    }
    out << Json{{"summary", summary}}.dump() << "\n";
}

}  // namespace frost::app
