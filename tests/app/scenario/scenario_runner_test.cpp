// `frostline run`: exit codes, the lines it prints, the order of a failure
// and its engine errors, and the JUnit report's escaping.

#include "scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "scenario/junit_report.h"
#include "session/session.h"
#include "support/game_content.h"
#include "support/test_folder.h"
#include "platform/store/storage.h"

namespace {

namespace fs = std::filesystem;
using frost::app::FileResult;
using frost::app::ScenarioRun;

// A comment and two commands. The comment alone would not do: a file without a command counts as
// one that cannot be run.
const char* const kPassing = "# passes\nset pref Coins 5\nexpect pref Coins 5\n";
const char* const kFailing = "set pref Coins 5\nexpect pref Coins 6\n";

// Runs the whole command in-process against a temporary folder and keeps its two output streams as
// strings for the checks.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    std::string write(const std::string& relative, const std::string& text) { return made.write(relative, text); }
    // Both streams are emptied first, so after a call they hold the text of that run alone, even
    // when a test runs several times.
    int run(const std::vector<std::string>& inputs) {
        frost::app::RunOptions options;
        options.session.contentRoot = FROSTLINE_CONTENT_DIR;
        options.inputs = inputs;
        out.str("");
        err.str("");
        return frost::app::runScenarios(options, out, err);
    }

    // Declared before folder, which takes its path from it.
    testing_support::TestFolder made{"runner"};
    const fs::path folder = made.path();
    std::ostringstream out, err;
};

TEST_F(ScenarioRunnerTest, ExitCodes) {
    const std::string passing = write("pass.scn", kPassing);
    const std::string failing = write("fail.scn", kFailing);
    const std::string comments = write("comments.scn", "# nothing to do\n\n   # still nothing\n");
    const std::string empty = write("empty.scn", "");
    // The text file in this folder holds commands that would pass, but only .scn files are
    // gathered, so the folder counts as having no scenarios.
    fs::create_directories(folder / "no-scenarios");
    write("no-scenarios/notes.txt", kPassing);
    const std::string missing = (folder / "missing.scn").string();
    struct Case {
        std::vector<std::string> inputs;
        int code;
    };
    // 0 needs every file to pass, 1 means an expectation failed, and 2 means some input could not
    // be run: it is missing, has no scenarios under it, or holds no command. The highest code
    // wins, so two passing files around one of comments still give 2.
    const Case cases[] = {
        {{passing}, 0},
        {{failing}, 1},
        {{missing}, 2},
        {{(folder / "no-scenarios").string()}, 2},
        {{comments}, 2},
        {{empty}, 2},
        {{passing, failing}, 1},
        {{failing, missing}, 2},  // a file that cannot be run wins over a failure
        {{passing, comments, passing}, 2},
    };
    for (const Case& c : cases) {
        std::string names;
        for (const auto& i : c.inputs) names += fs::path(i).filename().string() + " ";
        // The file names and both streams are printed on a mismatch, since the code alone would
        // not tell which case it was.
        EXPECT_EQ(run(c.inputs), c.code) << names << "\n" << out.str() << err.str();
    }
}

TEST_F(ScenarioRunnerTest, AFolderRunsEveryScenarioUnderItInSortedOrderEachInAFreshStore) {
    // Each file expects Coins to be missing before it sets it, so a store carried from one file to
    // the next would fail the second one run. The files are also written out of order, so creation
    // order cannot pass for sorted order.
    write("b/second.scn", "expect pref Coins missing\nset pref Coins 2\n");
    write("a.scn", "expect pref Coins missing\nset pref Coins 1\n");
    write("b/a/first.scn", "expect pref Coins missing\nset pref Coins 3\n");
    write("b/readme.txt", "not a scenario");
    EXPECT_EQ(run({folder.string()}), 0) << err.str();
    std::istringstream lines(out.str());
    std::vector<std::string> seen;
    // Cuts each line at its last " (", where the running time starts, because times differ between
    // runs. The summary has no such mark: rfind gives npos and substr keeps the whole line.
    for (std::string line; std::getline(lines, line);) seen.push_back(line.substr(0, line.rfind(" (")));
    const std::string f = folder.string();
    EXPECT_EQ(seen, (std::vector<std::string>{"PASS  " + f + "/a.scn", "PASS  " + f + "/b/a/first.scn",
                                              "PASS  " + f + "/b/second.scn",
                                              "3 scenarios: 3 passed, 0 failed, 0 could not be run"}));
}

TEST_F(ScenarioRunnerTest, FailuresAndUnusableFilesAreNamedOnStderr) {
    const std::string failing = write("fail.scn", kFailing);
    const std::string missing = (folder / "gone.scn").string();
    EXPECT_EQ(run({failing, missing}), 2);
    // The messages follow the order of the inputs, and the missing file does not keep the failing
    // one from being run and reported.
    EXPECT_EQ(err.str(), failing + ":2: expected Coins 6, got 5\n" + missing + ": no such file or folder\n");
    EXPECT_NE(out.str().find("FAIL  " + failing + " ("), std::string::npos) << out.str();
    // The line ends right after the path: a file that never ran has no time to show, unlike the
    // FAIL line above.
    EXPECT_NE(out.str().find("ERROR " + missing + "\n"), std::string::npos) << out.str();
}

TEST(ScenarioEchoTest, AFailureComesBeforeTheLinesOfItsLineAndOtherLinesEchoAfterThemselves) {
    testing_support::GameWorld world;
    std::ostringstream out, err;
    // The echo writes to the same stream that runFile gets for failures, so a single string shows
    // the order of both.
    frost::app::LogEcho echo(err, true);
    world.log().setSink([&](const frost::LogLine& line) { echo.write(line); });
    const testing_support::TestFolder folder("scenario-echo");
    const std::string path =
        folder.write("echo.scn", "set field Time.timeScale -1\nset pref Coins 1\nload Nowhere\nset pref Coins 2\n");
    frost::app::Scenario scenario(world, out, &echo);
    const FileResult result = scenario.runFile(path, err);
    EXPECT_EQ(result.outcome, FileResult::Outcome::Failed);
    EXPECT_EQ(err.str(),
              "[warning frame 0] time scale -1.000000 is outside 0 to 100; using 0.000000\n" + path +
                  ":3: no scene named Nowhere\n  [error frame 0] no scene named \"Nowhere\" can be loaded\n");
    EXPECT_EQ(result.logged, (std::vector<std::string>{"[error frame 0] no scene named \"Nowhere\" can be loaded"}));
    EXPECT_EQ(prefs(world).getInt("Coins"), 1) << "the run stops at the failure";
}

TEST(JUnitReportTest, EscapesMarkupControlCharactersAndBytesThatAreNotUtf8) {
    using frost::app::xmlEscape;
    // U+FFFD in UTF-8, which stands in for whatever XML cannot carry.
    const std::string fffd = "\xEF\xBF\xBD";
    // The second argument is true for an attribute's value, where quotes must be escaped, and
    // false for text between tags, where they may stay.
    EXPECT_EQ(xmlEscape(R"(a<b>&"c"'d')", true), "a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;");
    EXPECT_EQ(xmlEscape(R"(a<b>&"c")", false), "a&lt;b&gt;&amp;\"c\"");
    // An XML parser turns a plain line break or tab inside an attribute into a space, so they are
    // written as character references.
    EXPECT_EQ(xmlEscape("one\ntwo\tthree\r", true), "one&#10;two&#9;three&#13;")
        << "an attribute keeps its line breaks";
    // A carriage return is escaped even in text, because parsers read a plain one as a line feed.
    EXPECT_EQ(xmlEscape("one\ntwo\tthree\r", false), "one\ntwo\tthree&#13;");
    // The nul is appended as a character, since a C string literal would end at it.
    EXPECT_EQ(xmlEscape(std::string("bell\x07 nul") + '\0', false), "bell" + fffd + " nul" + fffd);
    EXPECT_EQ(xmlEscape("caf\xC3\xA9 \xE2\x9D\x84 \xF0\x9F\xA4\xA0", false),
              "caf\xC3\xA9 \xE2\x9D\x84 \xF0\x9F\xA4\xA0");
    EXPECT_EQ(xmlEscape("\xFF", false), fffd);
    EXPECT_EQ(xmlEscape("cut \xC3", false), "cut " + fffd) << "a sequence cut short";
    // Each byte of a bad sequence is replaced on its own: two here, three for the cases below.
    EXPECT_EQ(xmlEscape("\xC0\xAF", false), fffd + fffd) << "an overlong form";
    EXPECT_EQ(xmlEscape("\xED\xA0\x80", false), fffd + fffd + fffd) << "half of a pair";
    EXPECT_EQ(xmlEscape("\xEF\xBF\xBE", false), fffd + fffd + fffd) << "a character XML cannot hold";
}

TEST(JUnitReportTest, OneTestcasePerFileWithItsFailureOrError) {
    // The times add up to 0.25 + 0.5 + 0 = 0.750, the total expected on the suite. Failed counts
    // under failures and Unusable under errors.
    const std::vector<ScenarioRun> runs{
        {"a & b.scn", {FileResult::Outcome::Passed, "", {}}, 0.25},
        {"fail.scn",
         {FileResult::Outcome::Failed, "fail.scn:4: expected text \"<b>\", got \"\"", {"[error frame 2] x < y"}},
         0.5},
        {"empty.scn", {FileResult::Outcome::Unusable, "empty.scn: holds no command", {}}, 0},
    };
    std::ostringstream xml;
    frost::app::writeJUnit(xml, runs);
    const std::string s = xml.str();
    // rfind with position 0 tests for a prefix without searching the rest.
    EXPECT_EQ(s.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites ", 0), 0u) << s;
    EXPECT_NE(s.find("tests=\"3\" failures=\"1\" errors=\"1\" time=\"0.750\""), std::string::npos) << s;
    EXPECT_NE(s.find("<testcase classname=\"scenarios\" name=\"a &amp; b.scn\" time=\"0.250\"/>"), std::string::npos)
        << s;
    // The message appears twice: in the attribute with its quotes escaped, and in the body with
    // them plain, followed there by the logged lines, each indented.
    EXPECT_NE(s.find("<failure message=\"fail.scn:4: expected text &quot;&lt;b&gt;&quot;, got &quot;&quot;\">"
                     "fail.scn:4: expected text \"&lt;b&gt;\", got \"\"\n  [error frame 2] x &lt; y</failure>"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("<error message=\"empty.scn: holds no command\">empty.scn: holds no command</error>"),
              std::string::npos)
        << s;
    // The two closing lines are 15 and 14 characters with their line breaks, 29 together.
    EXPECT_EQ(s.substr(s.size() - 29), "  </testsuite>\n</testsuites>\n");
}

}  // namespace
