// The parts of one sweep played apart (`--part K/N`) and merged again, as
// the array tasks of a batch system play and merge them.

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <stdexcept>

#include "support/test_folder.h"
#include "sweep/sweep_description.h"
#include "sweep/sweep_files.h"
#include "sweep/sweep_report.h"
#include "sweep/sweep_seeds.h"

namespace frost::app {
namespace {

// `next` carries the seed after the previous slice, so each slice has to begin where the one
// before it ended. With the first slice at the range's start and part N at its end, the slices can
// neither overlap nor leave a gap.
TEST(SweepSeedsTest, PartsAreEqualSlicesInOrderThatCoverTheRange) {
    struct Case {
        const char* seeds;
        std::uint64_t parts;
    };
    for (const Case c : {Case{"1..400", 4}, Case{"1..10", 3}, Case{"5..5", 1}, Case{"1..7", 7}, Case{"0..9999999", 13},
                         Case{"18446744073709551606..18446744073709551615", 4}}) {
        const SeedRange range = readSeedRange(c.seeds);
        // `smallest` starts at the largest value and `largest` at zero, so the first slice
        // replaces both.
        std::uint64_t next = range.first, smallest = UINT64_MAX, largest = 0;
        for (std::uint64_t k = 1; k <= c.parts; ++k) {
            const SeedRange slice = sliceOf(range, {k, c.parts});
            EXPECT_EQ(slice.first, next) << c.seeds << " part " << k;
            smallest = std::min(smallest, slice.count());
            largest = std::max(largest, slice.count());
            // For the range that ends at the largest 64-bit seed this wraps to 0 after part 4. The
            // loop ends there, so the wrapped value is not compared.
            next = slice.last + 1;
            if (k == c.parts) {
                EXPECT_EQ(slice.last, range.last) << c.seeds;
            }
        }
        // Ten seeds in three parts cannot be equal: they go 3, 3 and 4, a difference of one, which
        // is the most allowed.
        EXPECT_LE(largest - smallest, 1u) << c.seeds;
    }
    EXPECT_EQ(sliceOf(readSeedRange("1..400"), readSeedPart("2/4")).text(), "101..200");
    EXPECT_EQ(sliceOf(readSeedRange("1..10"), readSeedPart("1/3")).text(), "1..3");
    // The seed left over from 10 / 3 falls to the last slice here: 1..3, 4..6, then 7..10.
    EXPECT_EQ(sliceOf(readSeedRange("1..10"), readSeedPart("3/3")).text(), "7..10");
}

TEST(SweepSeedsTest, RefusesPartsThatAreNotOneOfNSlices) {
    // An empty fault text means the part is accepted. K counts from 1 up to N, so 0/4 and 5/4 are
    // out while 4/4 is in; signs, spaces, doubled slashes and trailing letters are refused too.
    for (const char* bad : {"", "/", "0/4", "5/4", "1/0", "1", "a/b", "1/4x", "-1/4", "1//4", " 1/4"})
        EXPECT_NE(seedPartFault(bad), "") << bad;
    EXPECT_EQ(seedPartFault("4/4"), "");
    try {
        // 1/4 is well formed by itself. It can be refused only once the range is known, because
        // three seeds cannot fill four slices.
        sliceOf(readSeedRange("1..3"), readSeedPart("1/4"));
        ADD_FAILURE() << "4 slices of 3 seeds";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "--part 1/4: 4 slices of 3 seeds would leave a slice empty; give at most 3 parts");
    }
}

TEST(SweepSeedsTest, SeedsAreToldAsRanges) {
    EXPECT_EQ(seedRangesText({}), "");
    EXPECT_EQ(seedRangesText({7}), "7");
    // Neighbouring seeds join into one range, and a seed without neighbours stands alone: 1, 2, 3
    // become 1..3, while 5 stays 5.
    EXPECT_EQ(seedRangesText({1, 2, 3, 5, 8, 9}), "1..3, 5, 8..9");
    // The second argument limits how much is spelled out: with 2, seeds 1 and 3 are told and the
    // other three are only counted.
    EXPECT_EQ(seedRangesText({1, 3, 5, 7, 9}, 2), "1, 3, and 3 more seeds");
}

// Descriptions made here differ in nothing but their part, so they count as one sweep over the
// seeds 1..6. An empty part stands for the whole sweep. Tests that need a foreign sweep change a
// field afterwards.
SweepDescription partOf(const std::string& part) {
    SweepDescription d;
    d.played = "the story, falling at level 8";
    d.options = {"--die-at", "8", "--offline"};
    d.content = "0123456789abcdef";
    d.seeds = "1..6";
    d.part = part;
    return d;
}

TEST(SweepDescriptionTest, ALineGivesBackTheDescriptionAndTheReplay) {
    const SweepDescription d = partOf("2/3");
    const std::string line = toJsonLine(d);
    const auto read = descriptionFromJsonLine(line);
    ASSERT_TRUE(read) << line;
    // Comparing the two lines checks each field the line carries at once, without naming them
    // here.
    EXPECT_EQ(toJsonLine(*read), line);
    EXPECT_EQ(read->replayLine(17), "frostline play --seed 17 --die-at 8 --offline");
    SweepDescription scenario;
    scenario.command = "run";
    scenario.options = {"my scenarios/it's.scn"};
    // An option with a space or a quote is quoted for the shell. A single quote cannot stand
    // inside single quotes, so the text closes them, adds an escaped quote and opens them again.
    EXPECT_EQ(scenario.replayLine(3), "frostline run --seed 3 'my scenarios/it'\\''s.scn'");
    // A line without a sweep in it is no error: the result is empty, so a reader can go on and try
    // the line as a run. Lines that do hold a sweep but a broken one throw, as the cases below
    // show.
    EXPECT_FALSE(descriptionFromJsonLine(R"({"seed":1})"));

    // `why` is a fragment of the expected message, not the whole of it. The last line lacks its
    // closing brace: broken JSON that begins like a description is refused rather than taken for
    // another kind of line.
    const struct {
        const char* line;
        const char* why;
    } refused[] = {
        {R"({"sweep":{"command":"rm","options":[],"played":"x"}})", "neither play nor run"},
        {R"({"sweep":{"command":"play","options":"--free","played":"x"}})", "options is not a list"},
        {R"({"sweep":{"command":"play","options":[3],"played":"x"}})", "an option is not a text"},
        {R"({"sweep":{"command":"play","options":[],"played":"x","seeds":"9..1"}})", "seeds: expected A..B"},
        {R"({"sweep":{"command":"play","options":[],"played":"x","part":"1/2"}})", "a part of no seeds"},
        {R"({"sweep":{"command":"play","options":[],"played":"x","seeds":"1..9","part":"3/2"}})", "part: expected K/N"},
        {R"({"sweep":{"command":"play","options":[],"played":"x","content":"<script>"}})", "hex digits"},
        {R"({"sweep":[]})", "not the description of a sweep"},
        {R"({"sweep":{"command":"play","options":[],"played":"x"})", "not the description of a sweep"},
    };
    for (const auto& r : refused) {
        try {
            descriptionFromJsonLine(r.line);
            ADD_FAILURE() << r.why << ": read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(r.why), std::string::npos) << e.what();
        }
    }
}

// All figures follow from the seed, so a run is the same whichever file it is written to. Seed 4
// is the one that does not complete. The seconds repeat on purpose of the formula: 9 % 7 and 16 %
// 7 are both 2, so seeds 3 and 4 take 102 s each, and a merge has ties to settle.
SweepRun runOf(std::uint64_t seed) {
    SweepRun run;
    run.seed = seed;
    run.completed = seed != 4;
    run.gameSeconds = 100 + static_cast<double>(seed * seed % 7);
    run.levels.push_back({1, true, run.gameSeconds, static_cast<long long>(seed * 10), 25, 0, 60, 70});
    if (!run.completed) run.error = "gave up on level 2";
    return run;
}

// The JSON lines a part of the sweep writes: its description, its runs as
// they finished (not by seed), its summary.
std::string linesOf(const SweepDescription& d, std::vector<std::uint64_t> seeds) {
    std::string text = toJsonLine(d) + "\n";
    std::vector<SweepRun> runs;
    for (auto it = seeds.rbegin(); it != seeds.rend(); ++it) {
        runs.push_back(runOf(*it));
        text += toJsonLine(runs.back()) + "\n";
    }
    std::ostringstream summary;
    writeSweepSummary(spreadOf(runs), d, summary);
    return text + summary.str();
}

// The report is built from the merged runs and the merged description together, so a difference in
// either shows in the text.
std::string reportOf(const SweptFiles& swept) {
    std::ostringstream text;
    writeSweepReport(spreadOf(swept.runs), swept.description, text);
    return text.str();
}

TEST(SweepFilesTest, ThePartsOfASweepMergeIntoTheReportOfTheWhole) {
    const testing_support::TestFolder folder("sweep-parts");
    const std::string whole = folder.write("whole.jsonl", linesOf(partOf(""), {1, 2, 3, 4, 5, 6}));
    const std::string a = folder.write("a.jsonl", linesOf(partOf("1/3"), {1, 2}));
    const std::string b = folder.write("b.jsonl", linesOf(partOf("2/3"), {3, 4}));
    const std::string c = folder.write("c.jsonl", linesOf(partOf("3/3"), {5, 6}));
    // The parts are given out of order, c before a and b, and must still tell the same as the
    // whole. The false refuses a merge with seeds missing.
    const SweptFiles one = readSweepFiles({whole}, false), parts = readSweepFiles({c, a, b}, false);
    EXPECT_EQ(reportOf(parts), reportOf(one));
    // Once all three parts are there, the merged description no longer names a part.
    EXPECT_EQ(toJsonLine(parts.description), toJsonLine(partOf("")));
    EXPECT_NE(reportOf(parts).find("sweep: 6 runs of the story, falling at level 8, 5 completed, 1 not\n"),
              std::string::npos)
        << reportOf(parts);

    // A part that never came: refused by name, or with allowPartial reported as partial.
    try {
        // Files a and c hold 1, 2, 5 and 6, which leaves 3..4 of the described 1..6.
        readSweepFiles({a, c}, false);
        ADD_FAILURE() << "merged without part 2";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "no file holds the seeds 3..4 of the sweep's 1..6: merge every part, or give "
                     "--allow-partial to report the runs there are");
    }
    const SweptFiles partial = readSweepFiles({a, c}, true);
    EXPECT_EQ(partial.description.missing, "3..4");
    // Only the first line is compared. Seed 4, the run that does not complete, is among the
    // missing ones, hence 4 completed and 0 not.
    EXPECT_EQ(reportOf(partial).substr(0, reportOf(partial).find('\n')),
              "sweep: 4 runs of the story, falling at level 8, 4 completed, 0 not (partial: of the seeds 1..6, no "
              "file held 3..4)");
    std::ostringstream summary;
    writeSweepSummary(spreadOf(partial.runs), partial.description, summary);
    EXPECT_NE(summary.str().find(R"("missing":"3..4","not_completed":[],"outliers")"), std::string::npos)
        << summary.str();
    EXPECT_NE(summary.str().find(R"("partial":true)"), std::string::npos) << summary.str();

    // A part stopped before its summary (its task killed) still holds runs of the sweep.
    const std::string cut = folder.write("cut.jsonl", toJsonLine(partOf("2/3")) + "\n" + toJsonLine(runOf(3)) + "\n");
    // What is missing is worked out from the runs found, not from the part a file claims: the cut
    // file says 2/3, which is 3..4, but holds seed 3 alone.
    EXPECT_EQ(readSweepFiles({a, cut, c}, true).description.missing, "4");
}

TEST(SweepFilesTest, RefusesFilesThatAreNotPartsOfOneSweep) {
    const testing_support::TestFolder folder("sweep-foreign");
    SweepDescription otherContent = partOf("2/3");
    otherContent.content = "fedcba9876543210";
    SweepDescription freePlay = partOf("2/3");
    freePlay.played = "free play";
    freePlay.options = {"--free"};
    // The description is a proper one for part 2/3; it is the run of seed 9 in the file that lies
    // outside 1..6.
    SweepDescription beyond = partOf("2/3");
    const std::string a = folder.write("a.jsonl", linesOf(partOf("1/3"), {1, 2}));
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {folder.write("content.jsonl", linesOf(otherContent, {3, 4})),
         "content.jsonl:1: a sweep of the story, falling at level 8 on the content fedcba9876543210, but"},
        {folder.write("free.jsonl", linesOf(freePlay, {3, 4})), "free.jsonl:1: a sweep of free play on the content"},
        {folder.write("beyond.jsonl", linesOf(beyond, {3, 9})), "seed 9 is not of the sweep's seeds 1..6"},
        {folder.write("again.jsonl", linesOf(partOf("2/3"), {2, 3})), "again.jsonl:3: seed 2 was already read"},
    };
    for (const auto& c : cases) {
        try {
            // Partial merges are allowed here because no case holds seeds 5 and 6. The refusal
            // then has to come from the second file's own content, not from the seeds that are
            // absent.
            readSweepFiles({a, c.file}, true);
            ADD_FAILURE() << c.message << ": merged";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A line past a run's bounds is refused before it is held whole; a long summary is passed over.
    const std::string summary = "{\"summary\":{\"not_completed\":[" + std::string(100'000, '1') + "]}}\n";
    EXPECT_EQ(
        readSweepFiles({folder.write("long-summary.jsonl", linesOf(partOf(""), {1, 2, 3, 4, 5, 6}) + summary)}, false)
            .runs.size(),
        6u);
    const std::string huge = folder.write("huge.jsonl", std::string(200'000, '{') + "\n");
    // The second path is a folder, which cannot be read as a file of lines.
    for (const std::string& file : {huge, folder.path().string()}) {
        try {
            readSweepFiles({file}, true);
            ADD_FAILURE() << file << ": read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()) ==
                            file + ":1: a line of more than 65536 bytes, longer than a sweep's lines" ||
                        std::string(e.what()) == file + ": cannot be read")
                << e.what();
        }
    }
    // Whole sweeps of one play over other seeds merge as that play, their seeds told by the runs.
    SweepDescription later = partOf("");
    // Neither file names a part, so the differing seeds do not make them foreign to each other. No
    // single range is claimed for the merged runs, which is why `seeds` comes back empty.
    later.seeds = "7..8";
    const SweptFiles two = readSweepFiles({folder.write("first.jsonl", linesOf(partOf(""), {1, 2, 3, 4, 5, 6})),
                                           folder.write("later.jsonl", linesOf(later, {7, 8}))},
                                          false);
    EXPECT_EQ(two.runs.size(), 8u);
    EXPECT_EQ(two.description.played, "the story, falling at level 8");
    EXPECT_EQ(two.description.seeds, "");
    // Lines of sweeps that did not say what they played merge as before.
    const SweptFiles old = readSweepFiles({folder.write("old.jsonl", toJsonLine(runOf(1)) + "\n")}, false);
    // Without a description there is no play to name, so the text counts the files instead.
    EXPECT_EQ(old.description.played, "the runs of 1 files");
}

}  // namespace
}  // namespace frost::app
