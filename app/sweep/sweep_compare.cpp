/*
 * Two sets of sweep runs are reduced to spreads, and their medians and rates are paired into
 * before and after figures, for the whole run and for each level number. compareSweeps builds the
 * pairs and writeComparison prints them, the largest moves first and then a row per level. A level
 * that one side did not play keeps that side as an empty optional all the way to the text, where
 * it reads "(not played)" and is left out of the ranked moves.
 */
#include "sweep/sweep_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "sweep/sweep_spread.h"
#include "sweep/svg_chart.h"

namespace frost::app {
namespace {

struct Figures {
    double medianSeconds, winRate, coinsEarned, coinsSpent;
};

Figures figuresOf(const LevelSpread& l) {
    return {l.gameSeconds.median(), l.winRate(), l.coinsEarned.median(), l.coinsSpent.median()};
}

// The share of completed runs stands in for the win rate here; with no runs it is 0, so nothing is
// divided by zero.
Figures wholeOf(const Spread& s) {
    return {s.gameSeconds.median(), s.runs > 0 ? static_cast<double>(s.completed) / s.runs : 0, s.coinsEarned.median(),
            s.coinsSpent.median()};
}

void put(LevelChange& change, const Figures& f, bool after) {
    // Returns a reference into the change, so the assignments below fill the chosen side and leave
    // the other as it was.
    const auto side = [after](Change& c) -> std::optional<double>& { return after ? c.after : c.before; };
    side(change.medianSeconds) = f.medianSeconds;
    side(change.winRate) = f.winRate;
    side(change.coinsEarned) = f.coinsEarned;
    side(change.coinsSpent) = f.coinsSpent;
}

std::string format(const char* pattern, auto... values) {
    // Text past 199 characters is cut off, since snprintf keeps the last byte for the terminator.
    char text[200];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// "82 -> 107 s (+25 s, +30%)"; a rate in points: "96% -> 88% (-8 points)".
std::string moved(const Change& c, bool rate, const char* unit) {
    const auto shown = [&](double v) { return rate ? shownNumber(v * 100) + "%" : shownNumber(v) + unit; };
    // At least one side must be present, as the other is read here unchecked. compareSweeps keeps
    // to this: it makes a level only when one of the spreads has it.
    if (!c.before) return "(not played) -> " + shown(*c.after);
    if (!c.after) return shown(*c.before) + " -> (not played)";
    std::string text = shown(*c.before) + " -> " + shown(*c.after);
    const double d = *c.difference();
    // A rate is a quotient of floating point numbers, so a difference below 1e-9 counts as none
    // and gets no sign.
    if (std::abs(d) < 1e-9) return text + " (=)";
    const std::string sign = d > 0 ? "+" : "-";
    text += " (" + sign + (rate ? shownNumber(std::abs(d) * 100) + " points" : shownNumber(std::abs(d)) + unit);
    // From 0 there is no percentage to give, so a move from 0 to 12 coins ends after the
    // difference: "(+12)".
    if (!rate && c.relative()) text += ", " + sign + shownNumber(std::abs(*c.relative()) * 100) + "%";
    return text + ")";
}

std::string sideOf(const SweepDescription& d, int runs) {
    return std::to_string(runs) + " runs of " + d.played + (d.content.empty() ? "" : " on the content " + d.content);
}

struct Move {
    double size;  // how far, for the order: a share of the figure, or of the runs for a rate
    std::string text;
};

}  // namespace

std::optional<double> Change::difference() const {
    if (!before || !after) return std::nullopt;
    return *after - *before;
}

std::optional<double> Change::relative() const {
    if (!before || !after || *before == 0) return std::nullopt;
    // Dividing by the absolute value keeps the sign of the move: from -10 to -5 gives +0.5, not
    // -0.5.
    return (*after - *before) / std::abs(*before);
}

Comparison compareSweeps(const SweptFiles& before, const SweptFiles& after) {
    Comparison c;
    c.before = before.description;
    c.after = after.description;
    const Spread a = spreadOf(before.runs), b = spreadOf(after.runs);
    c.runsBefore = a.runs;
    c.runsAfter = b.runs;
    put(c.whole, wholeOf(a), false);
    put(c.whole, wholeOf(b), true);
    // The map joins the two sides by level number and hands them back in ascending order. Its
    // operator[] makes an empty change at first use, so a level of one side alone keeps nothing on
    // the other.
    std::map<int, LevelChange> levels;
    for (const LevelSpread& l : a.levels) put(levels[l.level], figuresOf(l), false);
    for (const LevelSpread& l : b.levels) put(levels[l.level], figuresOf(l), true);
    for (auto& [number, change] : levels) {
        change.level = number;
        c.levels.push_back(change);
    }
    return c;
}

void writeComparison(const Comparison& c, std::ostream& out) {
    out << "compare: " << sideOf(c.before, c.runsBefore) << " -> " << sideOf(c.after, c.runsAfter) << "\n";
    std::vector<Move> moves;
    for (const LevelChange& l : c.levels) {
        const std::string level = "level " + std::to_string(l.level);
        const struct {
            const Change* change;
            const char* what;
            bool rate;
            const char* unit;
        } figures[] = {{&l.medianSeconds, "median game time", false, " s"},
                       {&l.winRate, "win rate", true, ""},
                       {&l.coinsEarned, "median coins earned", false, ""},
                       {&l.coinsSpent, "median coins spent", false, ""}};
        for (const auto& f : figures) {
            // Rates are ranked by points and the rest by share, both as fractions: 82 to 107 s is
            // 0.30 and 96% to 88% is 0.08, so the time comes first.
            const std::optional<double> size = f.rate ? f.change->difference() : f.change->relative();
            // A figure that rose from 0 has no relative size and is not ranked here, but the rows
            // below still show it.
            if (size && std::abs(*size) >= 0.005)
                moves.push_back({std::abs(*size), level + " " + f.what + " " + moved(*f.change, f.rate, f.unit)});
        }
    }
    // Being stable, the sort leaves moves of equal size in the order of level and then of figure.
    std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) { return x.size > y.size; });
    out << "largest moves:";
    if (moves.empty()) out << " none of these figures moved by half a percent";
    out << "\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(moves.size(), 5); ++i) out << "  " << moves[i].text << "\n";
    const auto row = [&](const std::string& name, const LevelChange& l) {
        out << name << "  game time " << moved(l.medianSeconds, false, " s") << "; won " << moved(l.winRate, true, "")
            << "; coins earned " << moved(l.coinsEarned, false, "") << ", spent " << moved(l.coinsSpent, false, "")
            << "\n";
    };
    for (const LevelChange& l : c.levels) row(format("level %2d", l.level), l);
    row("whole run (completed for won)", c.whole);
    out << "(game time and coins: the median across the runs)\n";
}

}  // namespace frost::app
