/*
 * Writes a sweep's figures in two forms: a text report with a table of levels, and a summary as
 * one line of JSON. Both read a Spread that has already been summed up, and take its percentiles
 * as they write. writeSweepJson starts from the runs instead: it writes the description and the
 * runs' own lines, then sums the spread and hands it to writeSweepSummary. In both forms a sweep
 * counts as partial when a signal stopped it or when the description names missing seeds.
 */
#include "sweep/sweep_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "session/interrupt.h"
#include "sweep/sweep_spread.h"

namespace frost::app {
namespace {

// The arguments go straight to snprintf, so they must match the pattern's conversions and strings
// must come as C strings. Text past 255 characters is cut off.
std::string format(const char* pattern, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// p10 / median / p90
std::string range(const Distribution& d, const char* unit = "") {
    return format("%.0f%s / %.0f%s / %.0f%s", d.at(0.1), unit, d.median(), unit, d.at(0.9), unit);
}

// Keeps the same three points of the distribution that the text report shows, but unrounded.
Json toJson(const Distribution& d) { return {{"p10", d.at(0.1)}, {"median", d.median()}, {"p90", d.at(0.9)}}; }

}  // namespace

// The first line is built in pieces, so that either reason for a partial sweep, or both, can
// follow the counts before the line ends.
void writeSweepReport(const Spread& s, const SweepDescription& description, std::ostream& out, const SweepStop& stop) {
    out << "sweep: " << s.runs << " runs of " << description.played << ", " << s.completed << " completed, "
        << s.runs - s.completed << " not";
    if (stop.signal != 0)
        out << " (partial: stopped by " << signalName(stop.signal) << ", " << stop.notFinished << " runs not finished)";
    if (!description.missing.empty())
        out << " (partial: of the seeds " << description.seeds << ", no file held " << description.missing << ")";
    out << "\n";
    // With no runs there is nothing to take percentiles of, so the report ends after its first
    // line.
    if (s.runs == 0) return;
    if (!s.levels.empty()) {
        out << "level  completed  retries (runs)  deaths  game time s (p10 / median / p90)  coins earned  coins spent"
               "  hunger low  thirst low\n";
        // Each cell is made into one string first, so that the width in the pattern pads the whole
        // "p10 / median / p90" text as a single column. The temporary strings last until the
        // statement ends, which keeps their c_str() pointers valid for the call.
        for (const LevelSpread& l : s.levels)
            out << format("%5d  %4d/%-4d  %5d (%4d)    %6d  %-34s %-13s %-12s %-11s %s\n", l.level, l.completed, l.runs,
                          l.retries, l.runsRetrying, l.deaths, range(l.gameSeconds).c_str(),
                          format("%.0f", l.coinsEarned.median()).c_str(), format("%.0f", l.coinsSpent.median()).c_str(),
                          format("%.0f", l.hungerLow.median()).c_str(), format("%.0f", l.thirstLow.median()).c_str());
        out << "(coins and lows: the median across the runs)\n";
    }
    out << "whole run (p10 / median / p90): game time " << range(s.gameSeconds, " s") << "; retries "
        << range(s.retries) << "; coins earned " << range(s.coinsEarned) << ", spent " << range(s.coinsSpent)
        << "; hunger low " << range(s.hungerLow) << ", thirst low " << range(s.thirstLow) << "; " << s.deaths
        << " deaths in all\n";
    out << "outliers (replay with play --seed N):";
    // A figure that is equal in all runs names no outlier, so a sweep of a single run gets "none"
    // here.
    const std::vector<Outlier> outliers = s.outliers();
    if (outliers.empty()) out << " none, every run alike";
    // %llu takes exactly an unsigned long long, which std::uint64_t is not on every platform,
    // hence the cast.
    for (const Outlier& o : outliers)
        out << format(" %s %llu (%.1f);", o.what, static_cast<unsigned long long>(o.seed), o.value);
    out << "\n";
    // The seeds come first on one line, ready to copy; the reasons follow on lines of their own,
    // and a run that left no error text appears in the seed list alone.
    if (!s.notCompleted.empty()) {
        out << "not completed:";
        for (const auto& [seed, why] : s.notCompleted) out << " " << seed;
        out << "\n";
        for (const auto& [seed, why] : s.notCompleted)
            if (!why.empty()) out << "  seed " << seed << ": " << why << "\n";
    }
}

// The run lines keep the order of `runs`, so the caller sorts them by seed beforehand (bySeed
// does). No stop is passed on, so the summary is partial here only when seeds are missing.
void writeSweepJson(const std::vector<SweepRun>& runs, const SweepDescription& description, std::ostream& out) {
    out << toJsonLine(description) << "\n";
    for (const SweepRun& run : runs) out << toJsonLine(run) << "\n";
    writeSweepSummary(spreadOf(runs), description, out);
}

void writeSweepSummary(const Spread& s, const SweepDescription& description, std::ostream& out, const SweepStop& stop) {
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
    for (const Outlier& o : s.outliers()) outliers.push_back({{"what", o.what}, {"seed", o.seed}, {"value", o.value}});
    Json notCompleted = Json::array();
    // The reason is left out, as the run's own line already carries it under "error".
    for (const auto& [seed, why] : s.notCompleted) notCompleted.push_back(seed);
    Json summary = {{"runs", s.runs},
                    {"played", description.played},
                    {"completed", s.completed},
                    {"not_completed", std::move(notCompleted)},
                    {"deaths", s.deaths},
                    {"game_seconds", toJson(s.gameSeconds)},
                    {"retries", toJson(s.retries)},
                    {"coins_earned", toJson(s.coinsEarned)},
                    {"coins_spent", toJson(s.coinsSpent)},
                    {"hunger_low", toJson(s.hungerLow)},
                    {"thirst_low", toJson(s.thirstLow)},
                    {"levels", std::move(levels)},
                    {"outliers", std::move(outliers)},
                    {"partial", stop.signal != 0 || !description.missing.empty()}};
    // These keys are present only for a stopped sweep, as "missing" is only for a merge with gaps;
    // "partial" is there in either case.
    if (stop.signal != 0) {
        summary["stopped_by"] = signalName(stop.signal);
        summary["not_finished"] = stop.notFinished;
    }
    if (!description.missing.empty()) summary["missing"] = description.missing;
    // The wrapping "summary" key tells this line apart from a run's line, which has its "seed" at
    // the top level.
    out << Json{{"summary", summary}}.dump() << "\n";
}

}  // namespace frost::app
