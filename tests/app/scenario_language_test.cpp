// The scenario language's own pieces: tokens, literals, comparisons, and
// how a run reports a failure.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_types.h"
#include "scenario.h"
#include "scenario_values.h"
#include "support/game_content.h"

namespace {

using namespace frost::app::scenario;

TEST(ScenarioTokensTest, QuotesEscapesBracketsAndComments) {
    // Five tokens come out: expect, text, the target, the quoted text and the bracketed list; the
    // comment yields none. The raw string keeps the backslashes, so the tokenizer itself has to
    // undo \" and \\.
    const Tokens t = tokenize(R"(expect text "@Main Camera.TextLabel" "say \"hi\"\\" [1, 2,  3] # the rest)");
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[2].text, "@Main Camera.TextLabel") << "a quoted target may hold spaces";
    EXPECT_EQ(t[3].text, "say \"hi\"\\");
    EXPECT_TRUE(t[3].quoted);
    EXPECT_EQ(t[4].text, "[1, 2,  3]") << "a bracketed value is one token";
    EXPECT_TRUE(tokenize("   # only a comment").empty());
    EXPECT_THROW(tokenize(R"(expect text X "open)"), frost::app::ScenarioFailure);
}

TEST(ScenarioValuesTest, LiteralsAndTheirComparison) {
    EXPECT_EQ(literal({"12"}), Json(12));
    EXPECT_TRUE(literal({"2.5"}).is_number_float());
    EXPECT_EQ(literal({"true"}), Json(true));
    EXPECT_EQ(literal({"null"}), Json(nullptr));
    EXPECT_EQ(literal({"MainMenu"}), Json("MainMenu")) << "a bare word is a text";
    // The second member marks the token as quoted, which keeps the digits from becoming a number.
    EXPECT_EQ(literal({"12", true}), Json("12")) << "a quoted number is a text";
    // Numbers are compared with a tolerance, as a float widened to double is not exactly 0.1. A
    // gap of 0.01 is still a difference.
    EXPECT_TRUE(sameValue(Json(0.1), Json(0.10000001f)));
    EXPECT_FALSE(sameValue(Json(0.1), Json(0.11)));
    EXPECT_TRUE(sameValue(Json("@FadeIn"), Json("HUD/FadeIn"))) << "an object by its name or path";
    // The name has to match the path's last part whole, not just its ending letters.
    EXPECT_FALSE(sameValue(Json("@FadeIn"), Json("HUD/NotFadeIn")));
    EXPECT_FALSE(sameValue(Json("@FadeIn"), Json(nullptr)));
    EXPECT_TRUE(sameValue(Json::parse("[1, 2, 3]"), Json::parse("[1.0, 2.00001, 3]")));
}

TEST(ScenarioRunTest, AFailureStopsTheRunAtItsFileAndLine) {
    testing_support::GameWorld world;
    const std::string path = ::testing::TempDir() + "/scenario-run-test.scn";
    // The unnamed stream closes at the end of this statement, so the file is fully written before
    // runFile opens it.
    std::ofstream(path) << "# a comment\nset pref Coins 5\nexpect pref Coins 6\nexpect pref Coins 5\n";
    std::ostringstream out, err;
    frost::app::Scenario scenario(world, out);
    EXPECT_EQ(scenario.runFile(path, err), 1);
    EXPECT_EQ(err.str(), path + ":3: expected Coins 6, got 5\n");
    // A file that cannot be opened gives the same code as a failed line.
    EXPECT_EQ(scenario.runFile(path + ".missing", err), 1);
}

}  // namespace
