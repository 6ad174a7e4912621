// `expect state`: one word for the world's whole state, which a field, an
// object or a frame of difference changes; and `run --trace-state`, which
// checks the state a recording notes after each input, so that a replay
// that went another way fails on the line where it parted.

#include "scenario/state_hash.h"

#include <gtest/gtest.h>

#include <sstream>

#include "scenario/scenario.h"
#include "scenario/scenario_runner.h"
#include "support/game_content.h"
#include "support/test_folder.h"

namespace {

using frost::app::Scenario;
using frost::app::ScenarioFailure;
using frost::app::scenario::notedState;
using frost::app::scenario::stateHash;

// Plays the lines in a new world and returns the hash of what they leave. Since no world is shared
// between calls, two hashes can differ only through their lines. A line that fails throws
// ScenarioFailure out of here, which fails the calling test.
std::string hashAfter(const std::vector<std::string>& lines) {
    testing_support::GameWorld world;
    std::ostringstream out;
    Scenario scenario(world, out);
    for (const std::string& line : lines) scenario.execute(line);
    return stateHash(world);
}

TEST(StateHash, TheSameStateGivesTheSameHashAndAFieldAnObjectOrAFrameChangesIt) {
    const std::vector<std::string> level = {"set pref CurrentLevel 0", "load GamePlay", "frames 30"};
    // Each case below replays this same list and adds one line at its end, so a changed hash comes
    // from that line alone.
    const std::string base = hashAfter(level);
    EXPECT_EQ(base.size(), 16u);
    EXPECT_EQ(hashAfter(level), base) << "two worlds that played alike agree";
    struct Case {
        const char* what;
        std::string line;
    };
    const Case changes[] = {
        {"a field", "set field @Player.PlayerController.health 99"},
        {"a property", "set field @Player.position [0, 0, 0.01]"},
        {"an object", "spawn pickups/jerky at 150 0 3"},
        {"a frame", "frames 1"},
    };
    for (const Case& c : changes) {
        // A copy for each case keeps the changes from adding up: every one is measured against the
        // untouched base.
        std::vector<std::string> lines = level;
        lines.push_back(c.line);
        EXPECT_NE(hashAfter(lines), base) << c.what;
    }
}

TEST(StateHash, ACommentNotesAStateOnlyAtItsEnd) {
    EXPECT_EQ(notedState(" state 0123456789abcdef"), "0123456789abcdef");
    // Other words may stand before the note and blanks after it, but the digits have to be the
    // last word.
    EXPECT_EQ(notedState(" the page's Fire  state 0123456789abcdef  "), "0123456789abcdef");
    EXPECT_EQ(notedState("state 0123456789abcdef"), "0123456789abcdef");
    EXPECT_EQ(notedState(" state 0123456789abcdef and more"), std::nullopt);
    EXPECT_EQ(notedState(" state 0123456789ABCDEF"), std::nullopt) << "the digits are written in lower case";
    EXPECT_EQ(notedState(" state 0123456789abcde"), std::nullopt);
    // The word before the digits has to be "state" as a whole; ending in those letters is not
    // enough.
    EXPECT_EQ(notedState(" restate 0123456789abcdef"), std::nullopt);
    EXPECT_EQ(notedState(""), std::nullopt);
    std::string_view comment;
    // Two quoted tokens hold a # here, and only the third # starts the comment. The text handed
    // back begins right after that #, with its blank, which is the form notedState is given above.
    frost::app::scenario::tokenize(R"(set field "@A # B.TextLabel.text" "# not yet"  # state 0123456789abcdef)",
                                   comment);
    EXPECT_EQ(comment, " state 0123456789abcdef") << "a # in a quoted text starts no comment";
}

TEST(StateHash, ExpectStateSaysWhatTheStateIsWhenItDiffers) {
    testing_support::GameWorld world;
    std::ostringstream out;
    Scenario scenario(world, out);
    scenario.execute("load MainMenu");
    // Every message below quotes this hash, so neither an expect state that holds nor one that is
    // refused may change the world.
    const std::string now = stateHash(world);
    EXPECT_NO_THROW(scenario.execute("expect state " + now));
    try {
        scenario.execute("expect state 0000000000000000");
        // FAIL returns from the test rather than throwing, so the catch below sees only what the
        // scenario threw.
        FAIL() << "another state held";
    } catch (const ScenarioFailure& e) {
        EXPECT_STREQ(
            e.what(),
            ("expected state 0000000000000000, got " + now + " (the world's dump differs at frame 1)").c_str());
    }
    struct Case {
        const char* line;
        std::string message;
    };
    const Case bad[] = {
        {"expect state", "usage: expect state HASH (the state now: " + now + ")"},
        {"expect state 0123", "expect state takes 16 hex digits (0-9, a-f), not \"0123\""},
        {"expect state 0123456789abcdef extra", "usage: expect state HASH (the state now: " + now + ")"},
    };
    for (const Case& c : bad) {
        try {
            scenario.execute(c.line);
            ADD_FAILURE() << c.line << " held";
        } catch (const ScenarioFailure& e) {
            EXPECT_EQ(e.what(), c.message) << c.line;
        }
    }
}

// A press of the HUD's pause button one frame later than it was recorded:
// the end's expect state tells that the run went another way, and with
// --trace-state the press's own line does.
TEST(StateHash, AnInputOneFrameLaterIsReportedOnItsLineWithTraceState) {
    const std::vector<std::string> start = {"set pref CurrentLevel 0", "load GamePlay"};
    // Builds a recording of five lines: pref, load, frames, press, frames. The state noted on the
    // press comes from playing the list up to and including the press in a world of its own.
    auto played = [&](int before, int after) {
        std::vector<std::string> lines = start;
        lines.push_back("frames " + std::to_string(before));
        // The lambda works on a copy, so the bare press is hashed without entering the recording;
        // the press with its note is added afterwards.
        const std::string pressed = hashAfter([&] {
            auto l = lines;
            l.push_back("press @PauseButton");
            return l;
        }());
        lines.push_back("press @PauseButton  # the page's press  state " + pressed);
        lines.push_back("frames " + std::to_string(after));
        return lines;
    };
    std::vector<std::string> recorded = played(10, 20);
    // The hash is taken from the five lines before this sixth one is appended.
    recorded.push_back("expect state " + hashAfter(recorded));
    std::vector<std::string> shifted = recorded;
    shifted[2] = "frames 11";
    shifted[4] = "frames 19";

    const testing_support::TestFolder folder("trace-state");
    auto file = [&](const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return folder.write(name, text);
    };
    const std::string recordedFile = file("recorded.scn", recorded);
    const std::string shiftedFile = file("shifted.scn", shifted);
    // Returns the runner's exit code, 0 when every line held and 1 on a failure, and leaves its
    // error text in err for the checks that follow.
    auto run = [](const std::string& path, bool trace, std::string& err) {
        frost::app::RunOptions options;
        options.session.contentRoot = FROSTLINE_CONTENT_DIR;
        options.inputs = {path};
        options.traceState = trace;
        std::ostringstream out, errors;
        const int code = frost::app::runScenarios(options, out, errors);
        err = errors.str();
        return code;
    };
    std::string err;
    EXPECT_EQ(run(recordedFile, true, err), 0) << err;
    EXPECT_EQ(run(recordedFile, false, err), 0) << err;
    ASSERT_EQ(run(shiftedFile, false, err), 1);
    // Without tracing the note on the press is not checked, so the run goes on to the expect
    // state, the file's sixth line.
    EXPECT_NE(err.find(shiftedFile + ":6: expected state "), std::string::npos) << err;
    ASSERT_EQ(run(shiftedFile, true, err), 1);
    EXPECT_NE(err.find(shiftedFile + ":4: the state after this line is "), std::string::npos) << err;
    EXPECT_NE(err.find("the replay went another way here, or in the frames before it"), std::string::npos) << err;
}

}  // namespace
