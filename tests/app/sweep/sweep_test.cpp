/*
 * Checks a sweep from the single level line the autopilot prints up to the whole command. Level
 * lines are read into levels, levels make up runs, and runs travel as JSON lines and are gathered
 * into a spread, from which the text report, the JSON summary and the page are written. The tests
 * of these steps build their runs by hand, so every expected figure can be worked out from the
 * source. The last two tests call the command itself, which plays a short scenario or merges
 * files, and they share a fixture that gives each test a temporary folder and removes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "platform/base/json.h"
#include "sweep/sweep_command.h"
#include "sweep/sweep_page.h"
#include "sweep/sweep_report.h"
#include "sweep/sweep_run.h"
#include "sweep/sweep_spread.h"

namespace frost::app {
namespace {

// Names the play and leaves the other fields at their defaults, so the reports tell of no part and
// no missing seeds.
SweepDescription story() {
    SweepDescription d;
    d.played = "the story";
    return d;
}
const SweepDescription kStory = story();

// The autopilot's own lines, as `play` prints them.
TEST(SweepLevelLineTest, ReadsEachKindOfLevelLine) {
    struct Case {
        const char* line;
        int level;
        bool completed;
        double seconds;
        long long earned, spent;
    };
    // The column widths differ between the lines, as do the words after the figures. Coins are
    // printed as +earned -spent, and the minus is not kept: +1400 -170 gives 1400 earned and 170
    // spent.
    const Case cases[] = {
        {"level  1  final point    0 kills      54.3 s  completed  coins +0 -25  hunger  49 thirst  54  rode (camera "
         "auto)",
         1, true, 54.3, 0, 25},
        {"level  3  kills 4        6 kills      28.8 s  completed  coins +500 -0  hunger  94 thirst  61  arrived with "
         "x",
         3, true, 28.8, 500, 0},
        {"level  8  pickups 5      0 pickups     6.8 s  failed (fell out of the world)  coins +0 -0  hunger  94 thirst "
         " 91",
         8, false, 6.8, 0, 0},
        {"level 15  cut scene      0 kills      80.0 s  completed  coins +0 -0  hunger 100 thirst 100  arrived", 15,
         true, 80.0, 0, 0},
        {"level 19  kills 15      19 kills    1068.2 s  completed  coins +1400 -170  hunger  94 thirst  68", 19, true,
         1068.2, 1400, 170},
    };
    for (const Case& c : cases) {
        const auto level = parseLevelLine(c.line);
        // Stops the test here, since the checks below read through the result and an empty one has
        // nothing to read.
        ASSERT_TRUE(level) << c.line;
        EXPECT_EQ(level->level, c.level) << c.line;
        EXPECT_EQ(level->completed, c.completed) << c.line;
        EXPECT_DOUBLE_EQ(level->gameSeconds, c.seconds) << c.line;
        EXPECT_EQ(level->coinsEarned, c.earned) << c.line;
        EXPECT_EQ(level->coinsSpent, c.spent) << c.line;
    }
    // These lines talk of levels, seconds and coins too, and the empty line has nothing at all.
    // Each must give an empty result, so the reader can be handed all of the autopilot's output.
    for (const char* other : {"main menu: Level 1 chosen",
                              "story complete: 20 levels completed, 0 retried, 677.5 s of game time, 5895 coins",
                              "settings panel: the horizontal sensitivity slider moved from 2 to 3.5", ""})
        EXPECT_FALSE(parseLevelLine(other)) << other;
}

// Derives the run's totals from its levels, so the two cannot disagree: seconds and deaths are
// summed and the lows are the smallest seen. The braces of a level give its number, whether it
// completed, seconds, coins earned, coins spent, deaths, hunger low and thirst low. Seed 9 of the
// three-run test thus gets 50 + 30 = 80 s, one death, a hunger low of 60 and a thirst low of 20.
SweepRun runOf(std::uint64_t seed, bool completed, std::vector<SweepLevel> levels) {
    SweepRun run;
    run.seed = seed;
    run.completed = completed;
    for (const SweepLevel& l : levels) {
        run.gameSeconds += l.gameSeconds;
        run.deaths += l.deaths;
        run.hungerLow = std::min(run.hungerLow, l.hungerLow);
        run.thirstLow = std::min(run.thirstLow, l.thirstLow);
    }
    // Comes after the loop because moving the levels leaves nothing dependable in the parameter to
    // add up.
    run.levels = std::move(levels);
    if (!completed) run.error = "level 2 (kills 4) has not ended";
    return run;
}

TEST(SweepRunTest, AJsonLineGivesBackTheRun) {
    // 54.25, 49.5 and 6.5 are exact in binary, so going through text cannot shift them.
    const SweepRun run = runOf(42, false, {{1, true, 54.25, 10, 25, 0, 49.5f, 54}, {2, false, 6.5, 0, 0, 1, 94, 91}});
    const SweepRun back = fromJsonLine(toJsonLine(run));
    EXPECT_EQ(toJsonLine(back), toJsonLine(run));
    EXPECT_EQ(back.seed, 42u);
    EXPECT_EQ(back.error, run.error);
    ASSERT_EQ(back.levels.size(), 2u);
    EXPECT_FLOAT_EQ(back.levels[0].hungerLow, 49.5f);

    // The last two are valid JSON but no runs. A summary throws here as well, so whoever reads a
    // sweep's whole output has to set summaries aside before calling this.
    for (const char* bad : {"", "{", "{\"seed\": 1}", "[1, 2]", "{\"summary\": {}}"})
        EXPECT_THROW(fromJsonLine(bad), std::runtime_error) << bad;

    // From another machine's file: figures out of their type's range, nesting
    // too deep for the reader and a line past the limit are refused by name.
    std::string line = toJsonLine(run);
    // Changes the first place where `from` stands. If it is not in the line, `find` gives npos and
    // `replace` throws, so a renamed field ends the test instead of leaving the line unchanged.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string changed = line;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    // The run's own deaths are 1, so the text with 0 is found in its first level: the figures of
    // levels are checked as well. 1e300 is a valid double but far beyond a float. The spaces added
    // in the last case leave the JSON valid, so its length alone is what gets it refused.
    const struct {
        std::string line, why;
    } refused[] = {
        {with("\"deaths\":0", "\"deaths\":1e300"), "deaths is not a whole number in range"},
        {with("\"seed\":42", "\"seed\":-1"), "seed is not a whole number in range"},
        {with("\"hunger_low\":49.5", "\"hunger_low\":1e300"), "hunger_low is out of range"},
        {std::string(100, '[') + std::string(100, ']'), "deeper"},
        {line + std::string(kMaxSweepLineBytes, ' '), "over the 65536 a run's line may take"},
    };
    for (const auto& c : refused) {
        try {
            fromJsonLine(c.line);
            ADD_FAILURE() << c.why << ": read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

TEST(SweepReportTest, PercentilesAreValuesOfTheRunsByNearestRank) {
    struct Case {
        std::vector<double> values;
        double fraction, expected;
    };
    // The nearest rank is the fraction times the count, rounded up, and at least 1. For four
    // values 0.5 gives rank 2, 0.1 gives 0.4 and so rank 1, and 0.9 gives 3.6 and so rank 4. The
    // values are sorted first, and no values at all give 0.
    const Case cases[] = {
        {{}, 0.5, 0},
        {{7}, 0.1, 7},
        {{7}, 0.9, 7},
        {{4, 1, 3, 2}, 0.5, 2},
        {{4, 1, 3, 2}, 0.1, 1},
        {{4, 1, 3, 2}, 0.9, 4},
        {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.1, 10},
        {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.9, 90},
        {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.0, 10},
        {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 1.0, 100},
    };
    // Compared exactly, because a percentile is one of the given values and not a mean of two.
    for (const Case& c : cases) EXPECT_EQ(percentile(c.values, c.fraction), c.expected);
}

// Three runs, given out of order: one retries level 2 and dies there, one
// does not get through it. The summary counts by level and names the seeds.
TEST(SweepReportTest, SpreadsByLevelAndNamesTheOutliers) {
    std::vector<SweepRun> runs = {
        runOf(9, false, {{1, true, 50, 0, 25, 0, 60, 70}, {2, false, 30, 0, 0, 1, 80, 20}}),
        runOf(3, true, {{1, true, 40, 0, 25, 0, 40, 80}, {2, true, 20, 500, 0, 0, 90, 90}}),
        runOf(5, true,
              {{1, true, 45, 0, 0, 0, 70, 75}, {2, false, 10, 0, 0, 1, 95, 95}, {2, true, 25, 450, 60, 0, 85, 85}}),
    };
    std::ostringstream json;
    writeSweepJson(bySeed(runs), kStory, json);
    std::istringstream lines(json.str());
    std::vector<Json> parsed;
    for (std::string line; std::getline(lines, line);) parsed.push_back(Json::parse(line));
    // One line for the description, three for the runs and one for the summary. The indexes below
    // rely on this order.
    ASSERT_EQ(parsed.size(), 5u);
    EXPECT_EQ(parsed[0]["sweep"]["played"], "the story");
    EXPECT_EQ(parsed[1]["seed"], 3);  // by seed
    EXPECT_EQ(parsed[3]["seed"], 9);
    const Json& s = parsed[4]["summary"];
    EXPECT_EQ(s["runs"], 3);
    EXPECT_EQ(s["completed"], 2);
    EXPECT_EQ(s["not_completed"], Json::array({9}));
    ASSERT_EQ(s["levels"].size(), 2u);
    const Json& second = s["levels"][1];
    EXPECT_EQ(second["runs"], 3);
    EXPECT_EQ(second["completed"], 2);
    // A failed attempt counts as a retry even when no further one follows: seed 5 failed once and
    // then got through, seed 9 failed once and stopped. That makes two, from two runs.
    EXPECT_EQ(second["retries"], 2);
    EXPECT_EQ(second["runs_retrying"], 2);
    EXPECT_EQ(second["deaths"], 2);
    // The level's times per run are 20, 30 and 35, so the median is the second of them and p90, at
    // rank 2.7 rounded up, the third.
    EXPECT_EQ(second["game_seconds"]["median"], 30);  // seed 5's two attempts together: 35
    EXPECT_EQ(second["game_seconds"]["p90"], 35);
    EXPECT_EQ(second["thirst_low"]["p10"], 20);
    std::map<std::string, std::uint64_t> outliers;
    for (const auto& o : s["outliers"]) outliers[o["what"]] = o["seed"];
    // Seeds 5 and 9 both take 80 s in all (45 + 10 + 25 and 50 + 30), and the lower seed is named.
    EXPECT_EQ(outliers["longest"], 5u);
    EXPECT_EQ(outliers["shortest"], 3u);
    EXPECT_EQ(outliers["most retries"], 5u);  // 9 has as many; the first by seed is named
    EXPECT_EQ(outliers["hungriest"], 3u);
    EXPECT_EQ(outliers["thirstiest"], 9u);
    EXPECT_EQ(outliers["fewest coins earned"], 9u);

    std::ostringstream text;
    // The runs go in unsorted here, unlike for the JSON above, which was given them by seed.
    writeSweepReport(spreadOf(runs), kStory, text);
    EXPECT_NE(text.str().find("sweep: 3 runs of the story, 2 completed, 1 not"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("not completed: 9\n  seed 9: level 2 (kills 4) has not ended"), std::string::npos)
        << text.str();
}

// A figure that every run shares names no seed: none of them stands out.
TEST(SweepReportTest, RunsAlikeInAFigureHaveNoOutlierForIt) {
    // The runs differ in their seconds alone, 40 against 50.
    const std::vector<SweepRun> runs = {
        runOf(1, true, {{1, true, 40, 100, 25, 0, 60, 70}}),
        runOf(2, true, {{1, true, 50, 100, 25, 0, 60, 70}}),
    };
    std::ostringstream json;
    writeSweepJson(runs, kStory, json);
    std::istringstream lines(json.str());
    std::string last;
    // Keeps overwriting, so what is left after the loop is the last line, the summary.
    for (std::string line; std::getline(lines, line);) last = line;
    const Json summary = Json::parse(last)["summary"];
    std::vector<std::string> named;
    for (const auto& o : summary["outliers"]) named.push_back(o["what"]);
    EXPECT_EQ(named, (std::vector<std::string>{"longest", "shortest"}));
}

// A sweep adds each run as it ends, in whatever order the runs finish:
// what the reports tell by seed (the first seed of an outlier, the runs
// that did not complete and why) is the same as from the runs by seed.
TEST(SweepReportTest, RunsAddedAsTheyFinishReportAsTheRunsBySeed) {
    std::vector<SweepRun> bySeeds;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const double tenths = static_cast<double>(seed % 4) / 10;  // seeds 4, 8 and 12 alike, and the shortest
        bySeeds.push_back(runOf(seed, seed % 5 != 0,
                                {{1, true, 40 + tenths, 0, 25, 0, 60, 70},
                                 {2, seed % 3 != 0, 20 + tenths, static_cast<long long>(seed % 3) * 100, 0, 0,
                                  static_cast<float>(90 - seed % 4), 90}}));
    }
    // Index 4 is seed 5, which does not complete because 5 % 5 is 0. It must be listed as not
    // completed without a line for its reason, so the text expected at the end goes straight on to
    // seed 10.
    bySeeds[4].error.clear();  // a run that did not complete without telling why
    std::vector<SweepRun> finished = bySeeds;
    std::reverse(finished.begin(), finished.end());
    // Reversed and then turned by five, the order is 7, 6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8. Seed 7
    // now comes before seed 3, which took equally long (both have 3 tenths per level), so keeping
    // the first run added would name a different seed than keeping the lowest.
    std::rotate(finished.begin(), finished.begin() + 5, finished.end());
    Spread asTheyFinished;
    for (const SweepRun& run : finished) asTheyFinished.add(run);
    const Spread sorted = spreadOf(bySeeds);

    std::ostringstream text, textBySeed, summary, summaryBySeed, page, pageBySeed;
    writeSweepReport(asTheyFinished, kStory, text);
    writeSweepReport(sorted, kStory, textBySeed);
    writeSweepSummary(asTheyFinished, kStory, summary);
    writeSweepSummary(sorted, kStory, summaryBySeed);
    writeSweepPage(asTheyFinished, kStory, {}, page);
    writeSweepPage(sorted, kStory, {}, pageBySeed);
    EXPECT_EQ(text.str(), textBySeed.str());
    EXPECT_EQ(summary.str(), summaryBySeed.str());
    EXPECT_EQ(page.str(), pageBySeed.str());
    // Seeds 4, 8 and 12 each take 40 + 20 s, and the lowest of the three is named.
    EXPECT_NE(text.str().find("shortest 4 (60.0)"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("not completed: 5 10\n  seed 10: level 2"), std::string::npos) << text.str();
}

// What a sweep keeps of its runs is each figure's values once, with how
// many runs had them: a level's tenths of seconds, whole coins and whole
// points of hunger take as many places for 6,000 runs as for 60, and the
// percentiles are those of every run's value.
TEST(SweepReportTest, ASpreadKeepsEachValueOnceWithItsCountWhateverTheRuns) {
    Spread spread;
    std::vector<double> seconds;
    for (std::uint64_t seed = 1; seed <= 6000; ++seed) {
        // 7 and 50 have no common factor, so the remainders run through all 50 values, from 0 to
        // 4.9 s, each 120 times in 6,000 seeds. Equal remainders give the very same double, which
        // lets them be counted as one value.
        const double tenths = static_cast<double>(seed * 7 % 50) / 10;
        seconds.push_back(30 + tenths);
        spread.add(runOf(seed, true,
                         {{1, true, 30 + tenths, static_cast<long long>(seed % 9) * 10, 25, 0,
                           static_cast<float>(50 + seed % 13), 70}}));
    }
    ASSERT_EQ(spread.levels.size(), 1u);
    const LevelSpread& level = spread.levels.front();
    // `size` counts the runs while `counts` holds the distinct values: 50 times, 9 coin amounts, a
    // single amount spent and 13 points of hunger.
    EXPECT_EQ(level.gameSeconds.size(), 6000u);
    EXPECT_EQ(level.gameSeconds.counts().size(), 50u);
    EXPECT_EQ(level.coinsEarned.counts().size(), 9u);
    EXPECT_EQ(level.coinsSpent.counts().size(), 1u);
    EXPECT_EQ(level.hungerLow.counts().size(), 13u);
    // With one level per run, the run's seconds are that level's seconds, so there are 50 values
    // here too.
    EXPECT_EQ(spread.gameSeconds.counts().size(), 50u);
    // `seconds` keeps all 6,000 values, so this compares the counted form with the plain one, both
    // ends included.
    for (const double fraction : {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0})
        EXPECT_EQ(level.gameSeconds.at(fraction), percentile(seconds, fraction)) << fraction;
    EXPECT_EQ(level.gameSeconds.lowest(), 30);
    EXPECT_DOUBLE_EQ(level.gameSeconds.highest(), 34.9);
}

TEST(SweepCommandTest, ReadsSeedRanges) {
    EXPECT_EQ(parseSeedRange("1..3"), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(parseSeedRange("7..7"), (std::vector<std::uint64_t>{7}));
    EXPECT_EQ(parseSeedRange("12"), (std::vector<std::uint64_t>{12}));
    // The range ends at the largest 64-bit seed, where counting on while the seed is at most the
    // last would wrap to 0 and not end.
    EXPECT_EQ(parseSeedRange("18446744073709551614..18446744073709551615").size(), 2u);
    // 1..99999999999 fits into 64 bits but is refused all the same: the result lists each seed,
    // which would take some 800 GB.
    for (const char* bad : {"", "..", "3..1", "1..", "..4", "a..b", "-1..3", "1...3", "1..3x", "1..99999999999",
                            "1..99999999999999999999999"})
        EXPECT_THROW(parseSeedRange(bad), std::exception) << bad;
}

class SweepFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("frostline-sweep-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    // Runs after a failed ASSERT as well, so no folder is left behind by a test that stops early.
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before its path is handed out.
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path folder_;
};

// Each seed in a process of its own, two at a time; a scenario keeps it short.
TEST_F(SweepFiles, PlaysEverySeedInItsOwnProcessAndMergesWhatOtherSweepsWrote) {
    SweepOptions options;
    options.play.session.contentRoot = FROSTLINE_CONTENT_DIR;
    options.play.scenario = std::filesystem::path(FROSTLINE_CONTENT_DIR) / "../tests/scenarios/shop_purchase.scn";
    // Three seeds for two jobs, so one seed has to wait until a place is free.
    options.seeds = "4..6";
    options.jobs = 2;
    options.json = true;
    std::ostringstream out, err;
    ASSERT_EQ(runSweep(options, out, err), 0) << out.str() << err.str();
    // Each run's line as it finished (two at a time, in either order), then the summary.
    const std::string lines = out.str();
    std::vector<std::string> runLines;
    std::istringstream each(lines);
    // Drops the description and the summary and puts back the newline that `getline` took off, so
    // that each entry matches its place in the output exactly.
    for (std::string line; std::getline(each, line);)
        if (!line.starts_with("{\"summary\"") && !line.starts_with("{\"sweep\"")) runLines.push_back(line + "\n");
    ASSERT_EQ(runLines.size(), 3u) << lines;
    std::sort(runLines.begin(), runLines.end(),
              [](const std::string& a, const std::string& b) { return fromJsonLine(a).seed < fromJsonLine(b).seed; });
    // The scenario reports no levels, so the lows stay at their starting 100 and the time at 0. A
    // completed run has no error field.
    EXPECT_EQ(runLines[0],
              "{\"completed\":true,\"deaths\":0,\"game_seconds\":0.0,"
              "\"hunger_low\":100.0,\"levels\":[],\"seed\":4,\"thirst_low\":100.0}\n");
    EXPECT_NE(lines.substr(lines.rfind("{\"summary\"")).find("\"partial\":false"), std::string::npos) << lines;

    // Two machines' halves, summaries and all, make the same sweep again, by seed.
    const std::string first = runLines[0];
    // Cuts seed 4's line out of the output. What is left holds the description, the other two runs
    // and a summary, so the merge gets one file with a bare run and one with everything else.
    const std::string rest = lines.substr(0, lines.find(first)) + lines.substr(lines.find(first) + first.size());
    SweepOptions merge;
    merge.merge = {write("a.jsonl", first), write("b.jsonl", rest)};
    merge.json = true;
    std::ostringstream merged;
    ASSERT_EQ(runSweep(merge, merged, err), 0) << err.str();
    const std::string description = lines.substr(0, lines.find('\n') + 1);
    EXPECT_EQ(description.rfind("{\"sweep\":", 0), 0u) << lines;
    // The merged output begins with the one description found and then gives the runs by seed,
    // however they finished. The comparison stops before the summary.
    EXPECT_EQ(merged.str().substr(0, merged.str().rfind("{\"summary\"")),
              description + runLines[0] + runLines[1] + runLines[2]);

    struct Bad {
        std::vector<std::string> files;
        const char* message;
    };
    const Bad bad[] = {
        {{write("c.jsonl", first), write("d.jsonl", first)}, "d.jsonl:1: seed 4 was already read"},
        {{write("e.jsonl", first + "not json\n")}, "e.jsonl:2: not a run of the sweep"},
    };
    for (const Bad& b : bad) {
        // Only the list of files changes between the cases. The first repeats a seed across two
        // files, and the second has a bad line after a good one; both messages name the file and
        // line where reading stopped.
        merge.merge = b.files;
        std::ostringstream none, why;
        EXPECT_EQ(runSweep(merge, none, why), 2);
        EXPECT_NE(why.str().find(b.message), std::string::npos) << why.str();
    }
    // With neither seeds to play nor files to merge there is nothing to do, and the command
    // answers with 2 as for the other refusals.
    SweepOptions neither;
    std::ostringstream none, why;
    EXPECT_EQ(runSweep(neither, none, why), 2);
    EXPECT_NE(why.str().find("give either --seeds"), std::string::npos);
}

// The page is tried before the first run: a sweep of hours never ends on a
// page it cannot write. A page written is whole, with nothing left beside it.
TEST_F(SweepFiles, APageIsWrittenWholeOrTheSweepDoesNotBegin) {
    SweepOptions options;
    options.play.session.contentRoot = FROSTLINE_CONTENT_DIR;
    options.play.scenario = std::filesystem::path(FROSTLINE_CONTENT_DIR) / "../tests/scenarios/shop_purchase.scn";
    options.seeds = "1..2";
    options.jobs = 2;
    // The folder does not exist, so the page cannot be opened. The empty output checked below
    // shows that no run was reported before the refusal.
    options.html = (folder_ / "no such folder" / "page.html").string();
    std::ostringstream out, err;
    EXPECT_EQ(runSweep(options, out, err), 2);
    EXPECT_EQ(err.str(), "frostline sweep: " + options.html + ": cannot be written (No such file or directory)\n");
    EXPECT_EQ(out.str(), "");

    // The same options with a path that can be written, so the page is the one thing that differs
    // between the two calls.
    options.html = (folder_ / "page.html").string();
    std::ostringstream written, said;
    ASSERT_EQ(runSweep(options, written, said), 0) << said.str();
    std::ifstream page(options.html);
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>")) << html.substr(0, 100);
    // The closing tag is the last thing on the page, so a page cut short would fail here.
    EXPECT_TRUE(html.ends_with("</html>\n"));
    EXPECT_FALSE(std::filesystem::exists(options.html + ".partial"));
}

}  // namespace
}  // namespace frost::app
