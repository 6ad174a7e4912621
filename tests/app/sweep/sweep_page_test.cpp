// What a designer reads: the page of charts, the comparison of two sweeps
// and the progress line on a terminal.

#include <gtest/gtest.h>

#include <sstream>

#include "sweep/svg_chart.h"
#include "sweep/sweep_compare.h"
#include "sweep/sweep_page.h"
#include "sweep/sweep_progress.h"

namespace frost::app {
namespace {

// Builds small sweeps by hand and checks the text made from them: the page, the comparison and the
// progress line. The runs from threeRuns and the description from storyOn go through spreadOf or
// compareSweeps to a writer, whose output is searched for exact fragments. The expected medians,
// rates and totals follow from the seconds and results in threeRuns, so changing a number there
// means working them out again.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search resumes one character after the last match, so overlapping matches would count
    // too. `what` must not be empty.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

SweepRun runOf(std::uint64_t seed, std::vector<SweepLevel> levels) {
    SweepRun run;
    run.seed = seed;
    run.completed = true;
    // The total is summed before the levels are moved into the run, as the move may leave the
    // parameter empty. Failed attempts count too.
    for (const SweepLevel& l : levels) run.gameSeconds += l.gameSeconds;
    run.levels = std::move(levels);
    return run;
}

// Three runs over levels 1 to 3; the second retries level 2.
std::vector<SweepRun> threeRuns(double secondLevelSeconds) {
    // The argument sets level 2's time, stepped by 5 s a seed. With 20, the runs total 90, 111 and
    // 112 s, so seed 3 is the longest.
    return {runOf(1, {{1, true, 40, 0, 25, 0, 60, 70},
                      {2, true, secondLevelSeconds, 500, 0, 0, 90, 90},
                      {3, true, 30, 0, 0, 0, 50, 50}}),
            runOf(2, {{1, true, 45, 0, 25, 0, 60, 70},
                      {2, false, 10, 0, 0, 1, 80, 20},
                      {2, true, secondLevelSeconds + 5, 450, 60, 0, 85, 85},
                      {3, true, 31, 0, 0, 0, 50, 50}}),
            runOf(3, {{1, true, 50, 0, 25, 0, 60, 70},
                      {2, true, secondLevelSeconds + 10, 400, 0, 0, 90, 90},
                      {3, true, 32, 0, 0, 0, 50, 50}})};
}

SweepDescription storyOn(const std::string& content) {
    SweepDescription d;
    d.played = "the story";
    d.content = content;
    // Must name the same seeds as threeRuns makes.
    d.seeds = "1..3";
    return d;
}

TEST(SweepPageTest, OneChartPerLevelOnAPageThatNeedsNothingElse) {
    const std::vector<SweepRun> runs = threeRuns(20);
    std::ostringstream page, again;
    writeSweepPage(spreadOf(runs), storyOn("0123456789abcdef"), {}, page);
    // A second writing catches anything that varies between calls, such as a time of day.
    writeSweepPage(spreadOf(runs), storyOn("0123456789abcdef"), {}, again);
    const std::string html = page.str();
    EXPECT_EQ(html, again.str()) << "the same runs, the same page";
    EXPECT_EQ(count(html, "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"level-chart\""), 3u);
    EXPECT_EQ(count(html, "class=\"histogram\""), 7u);
    for (const char* level : {"data-level=\"1\"", "data-level=\"2\"", "data-level=\"3\""})
        EXPECT_EQ(count(html, level), 1u) << level;
    // Nothing loaded: no script, no style sheet, picture or font from elsewhere.
    for (const char* outside : {"<script", "src=", "href=", "@import", "url("})
        EXPECT_EQ(count(html, outside), 0u) << outside;
    EXPECT_NE(html.find("<code>0123456789abcdef</code>"), std::string::npos);
    // Seed 3 played 3 attempts in 50 + 30 + 32 = 112 s, just ahead of seed 2's 111 s.
    EXPECT_NE(html.find("<td>longest</td><td class=\"number\">3</td><td class=\"number\">112</td>"
                        "<td><code>frostline play --seed 3</code></td>"),
              std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    // Level 2 was won by 3 of its 4 attempts.
    EXPECT_NE(html.find("<text class=\"figure\" x=\"72.0\" y=\"28.5\" text-anchor=\"start\">75%</text>"),
              std::string::npos);

    // A played file's name is text on the page, never markup; a partial sweep says so at the top.
    SweepDescription odd = storyOn("");
    odd.played = "levels/<b>boss</b>.scn";
    odd.command = "run";
    odd.options = {odd.played};
    odd.missing = "2";
    std::ostringstream partial;
    // Leaves out runs[1], which is seed 2, to agree with `missing`.
    writeSweepPage(spreadOf({runs[0], runs[2]}), odd, {}, partial);
    EXPECT_EQ(count(partial.str(), "<b>"), 0u);
    EXPECT_NE(partial.str().find("Partial: of the seeds 1..3, no file held 2."), std::string::npos);
    // The command is escaped twice: quoted for the command line, where < and > would redirect, and
    // then for HTML, which turns those quotes into &#39; and the brackets into entities.
    EXPECT_NE(partial.str().find("frostline run --seed 3 &#39;levels/&lt;b&gt;boss&lt;/b&gt;.scn&#39;"),
              std::string::npos);
}

TEST(SweepPageTest, FiguresAreShownRoundAndThousandsApart) {
    // Rounding to one decimal comes before the rest: 999.96 becomes 1000.0, which then gets its
    // comma and loses its zero, and -0.01 becomes a zero that must not keep its sign. -1234.25
    // lies exactly between two tenths and goes to the even one.
    const struct {
        double value;
        const char* shown;
    } cases[] = {{0, "0"},          {12400, "12,400"},          {3.54, "3.5"},         {-20, "-20"}, {-0.01, "0"},
                 {999.96, "1,000"}, {1234567.5, "1,234,567.5"}, {-1234.25, "-1,234.2"}};
    for (const auto& c : cases) EXPECT_EQ(shownNumber(c.value), c.shown) << c.value;
    // The top of 87 is rounded up to 100 in steps of 20. Values and pixels then both run from 0 to
    // 100, so 50 lands on pixel 50.
    const Scale scale = Scale::rounded(0, 87, 0, 100);
    EXPECT_EQ(scale.ticks(), (std::vector<double>{0, 20, 40, 60, 80, 100}));
    EXPECT_DOUBLE_EQ(scale.at(50), 50);
    EXPECT_DOUBLE_EQ(scale.at(250), 100) << "held within the pixels";
    // Without the widening, placing a value would divide by a range of zero.
    EXPECT_EQ(Scale::rounded(0, 0, 0, 100).high(), 1) << "a range of one value is widened";
}

TEST(SweepCompareTest, TellsWhatMovedByLevelWithItsSignAndSize) {
    SweptFiles before{threeRuns(20), storyOn("0123456789abcdef")};
    SweptFiles after{threeRuns(26), storyOn("fedcba9876543210")};
    after.runs[1].levels.erase(after.runs[1].levels.begin() + 1);  // level 2 no longer failed once
    after.runs[0].levels.push_back({4, true, 12, 0, 0, 0, 50, 50});
    // Level 2's time is summed over a run's attempts: 20, 10 + 25 and 30 s before, with median 30;
    // 26, 31 and 36 s after, with median 31. Its wins go from 3 of 4 attempts to 3 of 3.
    const Comparison c = compareSweeps(before, after);
    ASSERT_EQ(c.levels.size(), 4u);
    EXPECT_DOUBLE_EQ(*c.levels[1].medianSeconds.relative(), 1.0 / 30.0);  // 30 s (10 + 20 of seed 2) to 31 s
    EXPECT_DOUBLE_EQ(*c.levels[1].winRate.difference(), 0.25);
    // Only the later sweep has a level 4, so there is no earlier value and the text says it was
    // not played.
    EXPECT_FALSE(c.levels[3].medianSeconds.before);
    std::ostringstream text;
    writeComparison(c, text);
    const std::string t = text.str();
    EXPECT_NE(t.find("compare: 3 runs of the story on the content 0123456789abcdef -> 3 runs of the story on the "
                     "content fedcba9876543210\nlargest moves:\n  level 2 win rate 75% -> 100% (+25 points)\n"
                     "  level 2 median game time 30 s -> 31 s (+1 s, +3.3%)\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("level  1  game time 45 s -> 45 s (=);"), std::string::npos) << t;
    EXPECT_NE(t.find("level  4  game time (not played) -> 12 s;"), std::string::npos) << t;
    std::ostringstream page;
    writeComparisonPage(c, page);
    EXPECT_EQ(count(page.str(), "class=\"compare-chart\""), 4u);
}

TEST(SweepProgressTest, ALineOnATerminalDrawnOverItselfAndNothingElsewhere) {
    // The time left is the remaining runs over the rate so far: 150 runs at 5.0 a second is 30 s.
    // With 99,900 left at 200 a second it is 499.5 s, shown as 9 min, so minutes round up. With
    // nothing done there is no rate, and both figures are left out.
    const struct {
        std::size_t done, runs;
        double seconds;
        const char* line;
    } lines[] = {{0, 10, 0, "0/10 runs"},
                 {50, 200, 10, "50/200 runs, 5.0 runs/s, 30 s left"},
                 {100, 100000, 0.5, "100/100000 runs, 200.0 runs/s, 9 min left"},
                 {10, 1000000, 1, "10/1000000 runs, 10.0 runs/s, 27.8 h left"}};
    for (const auto& l : lines) EXPECT_EQ(SweepProgress::line(l.done, l.runs, l.seconds), l.line);

    using namespace std::chrono_literals;
    // Times are handed in, so the test neither sleeps nor depends on the real clock.
    const auto start = SweepProgress::Clock::time_point{};
    std::ostringstream shown, hidden;
    {
        // The inner block ends both objects before the strings are read, because the destructor
        // writes the last erasure.
        SweepProgress progress(shown, 4, true, start);
        SweepProgress none(hidden, 4, false, start);
        for (SweepProgress* p : {&progress, &none}) {
            p->update(1, start + 1s);
            p->update(2, start + 1s + 50ms);  // too soon to draw again
            p->update(4, start + 1s + 60ms);  // the last is always drawn
        }
    }
    EXPECT_EQ(hidden.str(), "");
    // \r goes back to the start of the line and \x1b[K erases to its end, so a shorter line leaves
    // nothing of a longer one. The second drawing shows 4 runs in 1.06 s, or 3.8 a second.
    EXPECT_EQ(shown.str(), "\r\x1b[K1/4 runs, 1.0 runs/s, 3 s left\r\x1b[K4/4 runs, 3.8 runs/s, 0 s left\r\x1b[K");
}

}  // namespace
}  // namespace frost::app
