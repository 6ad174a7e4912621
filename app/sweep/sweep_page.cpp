/*
 * Writes the HTML report of a sweep from its spread, its description and how it was stopped.
 * writeSweepPage sends the sections to the stream one after another, from the headline and facts
 * through the charts to the tables of runs worth replaying. Scales for the level charts are worked
 * out over all levels before the first is drawn, so the charts can be compared down the page.
 * Nothing is held back for later: each section is complete once its function returns, and the
 * order of calls is the order on the page.
 */
#include "sweep/sweep_page.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "session/interrupt.h"
#include "sweep/report_page.h"
#include "sweep/sweep_spread.h"
#include "sweep/svg_chart.h"

namespace frost::app {
namespace {

// The axes chart and the level charts share this width, so a scale's numbers stand above the same
// columns in each level.
constexpr double kWidth = 960;
constexpr double kLevelHeight = 50;
// Keeps the page small when a great many runs fail; the rest are only counted.
constexpr std::size_t kMostRunsListed = 100;

std::string percent(double fraction) { return shownNumber(fraction * 100) + "%"; }

// The columns of the level charts, each on one scale for every level, so
// that a level that takes longer is seen to at once.
struct Columns {
    Scale won, seconds, perRun, coins, lows;
};

// Finds the reach of each column over all levels. Won and lows have fixed scales from 0 to 100,
// and the others grow with the data.
Columns columnsOf(const Spread& s) {
    double seconds = 0, perRun = 0, coins = 0;
    for (const LevelSpread& l : s.levels) {
        // The 90th percentile, where the whiskers end, sets the reach and not the maximum, so one
        // extreme run does not squeeze all the boxes; what lies past the scale is marked by an
        // arrow.
        seconds = std::max(seconds, l.gameSeconds.at(0.9));
        // The cast comes before the division to keep the fraction: 3 deaths in 4 runs are 0.75.
        perRun = std::max({perRun, static_cast<double>(l.deaths) / l.runs, static_cast<double>(l.retries) / l.runs});
        coins = std::max({coins, l.coinsEarned.at(0.9), l.coinsSpent.at(0.9)});
    }
    // The third and fourth numbers are each column's left and right edge. They must rise without
    // overlap and stay within kWidth: 8 to 88, 128 to 318, 364 to 444, 490 to 680 and 726 to 896.
    // Deaths and retries reach to at least 1, so a sweep without any still has a scale with some
    // width.
    return {Scale::rounded(0, 100, 8, 88, 2), Scale::rounded(0, seconds, 128, 318, 4),
            Scale::rounded(0, std::max(perRun, 1.0), 364, 444, 2), Scale::rounded(0, coins, 490, 680, 4),
            Scale::rounded(0, 100, 726, 896, 4)};
}

// The column titles and their scales' numbers, above the levels.
std::string axesChart(const Columns& c) {
    Svg svg(kWidth, 34, "the scales of the level charts", "level-axes");
    const struct {
        const Scale* scale;
        const char* title;
    } columns[] = {{&c.won, "attempts won, %"},
                   {&c.seconds, "game time, s"},
                   {&c.perRun, "deaths, retries a run"},
                   {&c.coins, "coins earned, spent"},
                   {&c.lows, "hunger, thirst lows"}};
    // Each title starts at the left edge of its own scale, so moving a column in columnsOf moves
    // its title too.
    for (const auto& column : columns) {
        svg.text(column.scale->from(), 10, column.title, "title");
        drawGrid(svg, *column.scale, 16, 22, true);
    }
    return svg.str();
}

std::string levelChart(const LevelSpread& l, const Columns& c) {
    Svg svg(kWidth, kLevelHeight, "level " + std::to_string(l.level), "level-chart");
    // SVG paints later shapes over earlier ones, so the grids come first and the bars and boxes
    // lie on top.
    for (const Scale* scale : {&c.won, &c.seconds, &c.perRun, &c.coins, &c.lows})
        drawGrid(svg, *scale, 2, kLevelHeight - 2, false);
    // A double, so that the divisions below keep their fractions.
    const double runs = static_cast<double>(l.runs);
    // A column with one figure has it at 15 with a height of 20, the middle of the 50 that a level
    // takes. Columns with two put them at 9 and 28 with a height of 13, so they cover 9 to 22 and
    // 28 to 41 and do not touch.
    drawBar(svg, c.won, 15, 20, l.winRate() * 100, percent(l.winRate()), "won");
    drawBox(svg, c.seconds, 15, 20, l.gameSeconds, "time", "game time, s");
    drawBar(svg, c.perRun, 9, 13, l.deaths / runs, shownNumber(l.deaths / runs), "deaths");
    drawBar(svg, c.perRun, 28, 13, l.retries / runs, shownNumber(l.retries / runs), "retries");
    drawBox(svg, c.coins, 9, 13, l.coinsEarned, "earned", "coins earned");
    drawBox(svg, c.coins, 28, 13, l.coinsSpent, "spent", "coins spent");
    drawBox(svg, c.lows, 9, 13, l.hungerLow, "hunger", "hunger low");
    drawBox(svg, c.lows, 28, 13, l.thirstLow, "thirst", "thirst low");
    return svg.str();
}

void writeLevels(const Spread& s, std::ostream& out) {
    // Without levels there is nothing to scale or explain, so the heading and legend are left out
    // too.
    if (s.levels.empty()) return;
    // Worked out once and passed to the axes and to each level; scales made per level would make
    // equal lengths mean different values.
    const Columns columns = columnsOf(s);
    out << "<section id=\"levels\">\n<h2>By level</h2>\n"
           "<p class=\"legend\">Each level's runs: the share of its attempts that won it; the game time as a box from "
           "the 25th to "
           "the 75th percentile, the median as a bar, whiskers to the 10th and 90th and dots at the extremes (an "
           "arrow where one lies past the scale); the deaths and failed attempts a run; the coins earned and spent "
           "and the lowest hunger and thirst, as boxes. Every level is drawn on the same scales."
           "<br><span class=\"swatch won\"></span>won<span class=\"swatch time\"></span>game time"
           "<span class=\"swatch deaths\"></span>deaths<span class=\"swatch retries\"></span>retries"
           "<span class=\"swatch earned\"></span>coins earned<span class=\"swatch spent\"></span>coins spent"
           "<span class=\"swatch hunger\"></span>hunger<span class=\"swatch thirst\"></span>thirst</p>\n"
           "<div class=\"axes\"><div></div>"
        << axesChart(columns) << "</div>\n";
    // The caption counts runs while the won bar shows attempts, as the legend says, so a level won
    // in all its runs can still have a bar short of 100% when some attempts failed.
    for (const LevelSpread& l : s.levels)
        out << "<figure class=\"level\" data-level=\"" << l.level << "\"><figcaption>Level " << l.level << "<small>"
            << "won in " << l.completed << " of " << l.runs << " runs</small><small>median "
            << shownNumber(l.gameSeconds.median()) << " s</small></figcaption>" << levelChart(l, columns)
            << "</figure>\n";
    out << "</section>\n";
}

void writeHistograms(const Spread& s, std::ostream& out) {
    // The table holds pointers into s, so the distributions are not copied and the table is of use
    // only within this call. The whole flag is set for retries, deaths and coins and left off for
    // time, hunger and thirst; drawHistogram receives it with the values.
    const struct {
        const Distribution* values;
        const char* title;
        bool whole;
        const char* cssClass;
    } figures[] = {
        {&s.gameSeconds, "Game time, s", false, "time"}, {&s.retries, "Retries (failed attempts)", true, "retries"},
        {&s.deathsPerRun, "Deaths", true, "deaths"},     {&s.coinsEarned, "Coins earned", true, "earned"},
        {&s.coinsSpent, "Coins spent", true, "spent"},   {&s.hungerLow, "Hunger low", false, "hunger"},
        {&s.thirstLow, "Thirst low", false, "thirst"}};
    out << "<section id=\"whole-run\">\n<h2>The whole run</h2>\n<p class=\"legend\">How many runs had each figure, "
           "over the whole story (or play) of each run.</p>\n<div class=\"histograms\">\n";
    for (const auto& f : figures) {
        Svg svg(320, 130, std::string(f.title) + ", the runs by value", "histogram");
        drawHistogram(svg, 6, 18, 306, 94, *f.values, 24, f.whole, f.cssClass);
        out << "<figure><figcaption>" << f.title << " <small>(median " << shownNumber(f.values->median())
            << ")</small></figcaption>" << svg.str() << "</figure>\n";
    }
    out << "</div>\n</section>\n";
}

void writeOutliers(const Spread& s, const SweepDescription& d, std::ostream& out) {
    out << "<section id=\"outliers\">\n<h2>Outliers</h2>\n";
    const std::vector<Outlier> outliers = s.outliers();
    // The section stays even without outliers and says so, unlike the one for runs that did not
    // complete, which is left out when empty.
    if (outliers.empty()) {
        out << "<p>None: every run alike.</p>\n</section>\n";
        return;
    }
    out << "<table>\n<tr><th>run</th><th class=\"number\">seed</th><th class=\"number\">figure</th>"
           "<th>replay</th></tr>\n";
    // The replay line is quoted for the shell first and escaped for HTML after, so the browser
    // shows the very command to copy.
    for (const Outlier& o : outliers)
        out << "<tr><td>" << o.what << "</td><td class=\"number\">" << o.seed << "</td><td class=\"number\">"
            << shownNumber(o.value) << "</td><td><code>" << escapedHtml(d.replayLine(o.seed)) << "</code></td></tr>\n";
    out << "</table>\n</section>\n";
}

void writeNotCompleted(const Spread& s, const SweepDescription& d, std::ostream& out) {
    // When all runs completed there is no section at all.
    if (s.notCompleted.empty()) return;
    out << "<section id=\"not-completed\">\n<h2>Runs that did not complete (" << s.notCompleted.size()
        << ")</h2>\n<table>\n<tr><th class=\"number\">seed</th><th>why</th><th>replay</th></tr>\n";
    std::size_t listed = 0;
    for (const auto& [seed, why] : s.notCompleted) {
        // The count is compared before it is raised, so exactly 100 rows are written and the loop
        // ends at the 101st run.
        if (listed++ == kMostRunsListed) break;
        out << "<tr><td class=\"number\">" << seed << "</td><td>" << escapedHtml(why) << "</td><td><code>"
            << escapedHtml(d.replayLine(seed)) << "</code></td></tr>\n";
    }
    out << "</table>\n";
    // Said only when rows were left out: with exactly 100 runs the table is whole and no note
    // follows.
    if (s.notCompleted.size() > kMostRunsListed)
        out << "<p>The first " << kMostRunsListed << " by seed; the text report lists every one.</p>\n";
    out << "</section>\n";
}

void writeFacts(const Spread& s, const SweepDescription& d, std::ostream& out) {
    std::string options;
    // Joined with spaces for reading only, without quotes, so an option that holds a space cannot
    // be told from two. The replay line below is the form to paste into a shell.
    for (const std::string& option : d.options) options += (options.empty() ? "" : " ") + option;
    // A fact that the description lacks is put in words, such as "not told", so no entry is left
    // blank. The replay line here carries the word SEED where a run's number goes.
    out << "<section id=\"swept\">\n<h2>What was swept</h2>\n<dl class=\"facts\">\n"
        << "<dt>played</dt><dd>" << escapedHtml(d.played) << "</dd>\n"
        << "<dt>seeds</dt><dd>" << (d.seeds.empty() ? "as the files held them" : escapedHtml(d.seeds)) << "</dd>\n"
        << "<dt>content</dt><dd><code>" << (d.content.empty() ? "not told" : escapedHtml(d.content)) << "</code></dd>\n"
        << "<dt>options</dt><dd><code>" << (options.empty() ? "none" : escapedHtml(options)) << "</code></dd>\n"
        << "<dt>runs</dt><dd>" << s.runs << ", " << s.completed << " completed</dd>\n"
        << "<dt>a run again</dt><dd><code>" << escapedHtml(d.replayLine("SEED")) << "</code></dd>\n</dl>\n</section>\n";
}

}  // namespace

// Expects a spread and a description of the same runs: the counts come from the first, and the
// replay commands and names from the second.
void writeSweepPage(const Spread& s, const SweepDescription& d, const SweepStop& stop, std::ostream& out) {
    const std::string title = "Sweep: " + std::to_string(s.runs) + " runs of " + d.played;
    writePageStart(out, title);
    out << "<header>\n<h1>" << escapedHtml(title) << "</h1>\n<p class=\"lead\">" << s.completed << " of " << s.runs
        << " completed";
    // Without runs there is no share or median to tell, and the division would be by zero, so the
    // sentence ends after "0 of 0 completed".
    if (s.runs > 0)
        out << " (" << percent(static_cast<double>(s.completed) / s.runs) << "); median game time "
            << shownNumber(s.gameSeconds.median()) << " s; " << s.deaths << " deaths in all";
    out << ".</p>\n";
    // A signal of 0 means that the sweep was not stopped. This note and the next are independent,
    // one for an interrupted sweep and one for merged files with gaps, and both can appear.
    if (stop.signal != 0)
        out << "<p class=\"partial\">Partial: stopped by " << signalName(stop.signal) << ", " << stop.notFinished
            << " runs not finished.</p>\n";
    if (!d.missing.empty())
        out << "<p class=\"partial\">Partial: of the seeds " << escapedHtml(d.seeds) << ", no file held "
            << escapedHtml(d.missing) << ".</p>\n";
    out << "</header>\n";
    writeFacts(s, d, out);
    writeLevels(s, out);
    // The histograms and outliers describe whole runs and need at least one. The sections for
    // levels and for runs that did not complete test for emptiness themselves.
    if (s.runs > 0) writeHistograms(s, out);
    if (s.runs > 0) writeOutliers(s, d, out);
    writeNotCompleted(s, d, out);
    writePageEnd(out);
}

}  // namespace frost::app
