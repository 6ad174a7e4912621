// What `play` prints: a JSON object per level and one for the summary, only
// the summary when quiet, and the progress line only on a terminal.

#include "autopilot/play_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "session/session.h"
#include "autopilot/story_autopilot.h"

namespace {

using frost::app::PlayReport;
using frost::app::ReportOptions;

// The newline that ends the text adds no empty last line: "a\nb\n" gives two lines, and an empty
// text gives none. The size checks below rely on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Plays the whole story in a session of its own and returns only what went to the output stream.
// The error stream is shown if the run fails, and the text is returned even then.
std::string playStory(ReportOptions report) {
    frost::app::SessionOptions session;
    session.contentRoot = FROSTLINE_CONTENT_DIR;
    frost::app::Session game(session);
    frost::app::AutopilotOptions options;
    options.report = report;
    std::ostringstream out, err;
    EXPECT_EQ(frost::app::StoryAutopilot(game.world(), out, err, options).run(), 0) << err.str();
    return out.str();
}

TEST(PlayReportTest, JsonGivesAnObjectPerLevelThenTheSummary) {
    const auto lines = linesOf(playStory({.json = true}));
    ASSERT_FALSE(lines.empty());
    int level = 0;
    // Stops one short of the end, as the last line is the summary and is parsed separately below.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto object = frost::Json::parse(lines[i]);
        if (object.contains("note")) continue;  // the menu's lines
        // The count rises only for lines without a note, so the levels must come as 1, 2, 3 and so
        // on, with no gap or repeat.
        EXPECT_EQ(object["level"], ++level) << lines[i];
        EXPECT_EQ(object["result"], "completed");
        EXPECT_TRUE(object.contains("coinsEarned") && object.contains("arrivedWith")) << lines[i];
    }
    EXPECT_EQ(level, 20);
    const auto summary = frost::Json::parse(lines.back());
    EXPECT_EQ(summary["story"], "complete");
    EXPECT_EQ(summary["levelsCompleted"], 20);
    EXPECT_EQ(summary["scene"], "MainMenu");
}

TEST(PlayReportTest, QuietKeepsTheSummaryAlone) {
    const auto text = linesOf(playStory({.quiet = true}));
    ASSERT_EQ(text.size(), 1u);
    EXPECT_TRUE(text[0].starts_with("story complete: 20 levels completed")) << text[0];
    const auto json = linesOf(playStory({.json = true, .quiet = true}));
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(frost::Json::parse(json[0])["story"], "complete");
}

TEST(PlayReportTest, TheProgressLineIsOverwrittenAndClearedBeforeALine) {
    // Counts the calls of the lambda, which shows whether the report built the text at all.
    int spelled = 0;
    const auto line = [&spelled] {
        ++spelled;
        return std::string("level 1 of 20");
    };
    std::ostringstream out, err;
    PlayReport report(out, err, {.progress = true});
    report.progress(line);
    report.progress(line);  // within a tenth of a second: not shown, not spelled
    report.record("level  1 done", {});
    // The first \r and \033[K write the line from the left edge and erase what a longer one left
    // behind. The second pair comes from record, which wipes the progress line before printing its
    // own.
    EXPECT_EQ(out.str(), "\rlevel 1 of 20\033[K\r\033[Klevel  1 done\n");
    EXPECT_EQ(spelled, 1);

    std::ostringstream piped, json;
    PlayReport plain(piped, err, {});
    plain.progress(line);
    PlayReport objects(json, err, {.json = true, .progress = true});
    objects.progress(line);
    EXPECT_EQ(piped.str() + json.str(), "") << "no progress line unless on a terminal, and never in JSON";
    EXPECT_EQ(spelled, 1) << "a line nobody is shown is never spelled out";
}

}  // namespace
