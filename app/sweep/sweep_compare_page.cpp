// The comparison's page: one chart per figure, a bar per level from the
// middle line, right for more and left for less, on one scale per chart.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "sweep/report_page.h"
#include "sweep/sweep_compare.h"
#include "sweep/svg_chart.h"

namespace frost::app {
namespace {

// The chart's height and the step from row to row both come from this, so changing it keeps them
// in line; the bar is 5 less, which leaves the gap between rows.
constexpr double kRow = 18;

// How far a figure moved, as the chart draws it: a share of the figure, or
// points of the runs for a rate.
std::optional<double> drawnMove(const Change& c, bool rate) {
    // Empty when a side is missing, and for a figure other than a rate also when it was 0 before.
    // Callers then draw no bar and give no size.
    const std::optional<double> d = rate ? c.difference() : c.relative();
    if (!d) return std::nullopt;
    return *d * 100;
}

std::string described(const Change& c, bool rate, const char* unit) {
    const auto shown = [&](const std::optional<double>& v) {
        if (!v) return std::string("not played");
        return rate ? shownNumber(*v * 100) + "%" : shownNumber(*v) + unit;
    };
    std::string text = shown(c.before) + " \u2192 " + shown(c.after);
    // Without a move only the two values are told, so coins that went from 0 to 12 read as both
    // numbers with no percentage after them.
    if (const std::optional<double> move = drawnMove(c, rate)) {
        // The sign is written apart from the number, which is shown as an absolute value; a move
        // of exactly 0 gets the plus-minus sign.
        const char* sign = *move > 0 ? "+" : *move < 0 ? "\u2212" : "\u00B1";
        text += "  (" + std::string(sign) + shownNumber(std::abs(*move)) + (rate ? " points" : "%") + ")";
    }
    return text;
}

// The member pointer picks which of a level's figures to draw, so one function serves every chart.
// It goes over the levels twice: first to find the largest move, which sets the scale, then to
// draw.
std::string chartOf(const Comparison& c, const Change LevelChange::*figure, bool rate, const char* unit,
                    const std::string& title) {
    // Starting from 1 keeps the scale from having no width when nothing moved, and keeps a change
    // of 0.2% from filling the whole chart.
    double most = 1;
    for (const LevelChange& l : c.levels)
        if (const auto move = drawnMove(l.*figure, rate)) most = std::max(most, std::abs(*move));
    // The range is asked for with equal reach on both sides of 0: if the largest move is 30 either
    // way, it runs from -30 to 30 before rounding, so that 0 lies in the middle.
    const Scale scale = Scale::rounded(-most, most, 60, 420, 4);
    // 20 above the rows and 16 below them: ten levels give 20 + 180 + 16 = 216.
    const double height = 20 + kRow * static_cast<double>(c.levels.size()) + 16;
    Svg svg(760, height, title + ", the change by level", "compare-chart");
    drawGrid(svg, scale, 14, height - 16, true);
    svg.line(scale.at(0), 14, scale.at(0), height - 16, "axis");
    svg.text(scale.to(), 10, rate ? "change, points" : "change, % of before", "tick", "end");
    double y = 18;
    for (const LevelChange& l : c.levels) {
        svg.text(0, y + 11, "level " + std::to_string(l.level), "tick");
        if (const auto move = drawnMove(l.*figure, rate)) {
            // A bar runs from the lesser to the greater of 0 and the move, so a move of -8 starts
            // at -8 and ends at 0 and its width is not negative.
            const double from = scale.at(std::min(0.0, *move)), to = scale.at(std::max(0.0, *move));
            // The least width of 0.5 leaves a mark even where the move is 0 or too small to see.
            svg.rect(from, y + 2, std::max(to - from, 0.5), kRow - 5, *move > 0 ? "bar longer" : "bar shorter",
                     described(l.*figure, rate, unit));
        }
        // Written for each level, with or without a bar, so a level that one side did not play
        // still has its row explained.
        svg.text(430, y + 11, described(l.*figure, rate, unit), "figure");
        y += kRow;
    }
    return svg.str();
}

void writeSide(std::ostream& out, const char* name, const SweepDescription& d, int runs) {
    // The description's texts come from the files that were read, so they are escaped and any
    // markup in them shows as plain text.
    out << "<dt>" << name << "</dt><dd>" << runs << " runs of " << escapedHtml(d.played);
    if (!d.seeds.empty()) out << ", seeds " << escapedHtml(d.seeds);
    out << ", content <code>" << (d.content.empty() ? "not told" : escapedHtml(d.content)) << "</code>";
    if (!d.missing.empty()) out << " (partial: no file held " << escapedHtml(d.missing) << ")";
    out << "</dd>\n";
}

}  // namespace

void writeComparisonPage(const Comparison& c, std::ostream& out) {
    writePageStart(out, "Sweep compared: " + c.before.played + " before and after");
    out << "<header>\n<h1>What the change moved</h1>\n<dl class=\"facts\">\n";
    writeSide(out, "before", c.before, c.runsBefore);
    writeSide(out, "after", c.after, c.runsAfter);
    out << "</dl>\n<p class=\"legend\"><span class=\"swatch longer\"></span>more<span class=\"swatch shorter\">"
           "</span>less, each figure's change by level: game time and coins as a share of the figure before, the "
           "win rate in points.</p>\n</header>\n";
    // The rate flag and the unit must fit the figure: the flag turns a fraction into percent and
    // its move into points, while the unit is added to the other figures only.
    const struct {
        const Change LevelChange::*figure;
        bool rate;
        const char* unit;
        const char* title;
    } charts[] = {{&LevelChange::medianSeconds, false, " s", "Median game time"},
                  {&LevelChange::winRate, true, "", "Win rate"},
                  {&LevelChange::coinsEarned, false, "", "Median coins earned"},
                  {&LevelChange::coinsSpent, false, "", "Median coins spent"}};
    for (const auto& chart : charts)
        out << "<section>\n<h2>" << chart.title << "</h2>\n<figure>"
            << chartOf(c, chart.figure, chart.rate, chart.unit, chart.title) << "</figure>\n</section>\n";
    // The whole run's winRate holds the share of completed runs, hence its label here.
    out << "<section>\n<h2>The whole run</h2>\n<table>\n"
        << "<tr><th>median game time</th><td>" << described(c.whole.medianSeconds, false, " s") << "</td></tr>\n"
        << "<tr><th>completed</th><td>" << described(c.whole.winRate, true, "") << "</td></tr>\n"
        << "<tr><th>median coins earned</th><td>" << described(c.whole.coinsEarned, false, "") << "</td></tr>\n"
        << "<tr><th>median coins spent</th><td>" << described(c.whole.coinsSpent, false, "") << "</td></tr>\n"
        << "</table>\n</section>\n";
    writePageEnd(out);
}

}  // namespace frost::app
