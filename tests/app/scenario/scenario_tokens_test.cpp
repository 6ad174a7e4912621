// The tokenizer: escapes in quoted texts, bracketed values, and the limits
// that keep any input from running the readers out of stack.

#include "scenario/scenario_tokens.h"

#include <gtest/gtest.h>

#include <string>

#include "scenario/scenario.h"

namespace {

using frost::Json;
using frost::app::ScenarioFailure;
using namespace frost::app::scenario;

// The one token of a line, which must be quoted.
std::string quoted(const std::string& line) {
    const Tokens t = tokenize(line);
    EXPECT_EQ(t.size(), 1u) << line;
    EXPECT_TRUE(!t.empty() && t[0].quoted) << line;
    return t.empty() ? "" : t[0].text;
}

TEST(ScenarioTokensTest, EscapesInQuotedTexts) {
    struct Case {
        const char* line;
        std::string text;
    };
    const Case cases[] = {
        {R"("a\nb")", "a\nb"},
        {R"("a\r\nb")", "a\r\nb"},
        {R"("col\tumn")", "col\tumn"},
        {R"("say \"hi\"")", "say \"hi\""},
        {R"("back\\slash")", "back\\slash"},
        {R"("\\n is not a line break")", "\\n is not a line break"},
        {R"("caf\u00e9")", "caf\xC3\xA9"},          // two bytes
        {R"("\u2744 snow")", "\xE2\x9D\x84 snow"},  // three bytes
        {R"("\uD83E\uDD20")", "\xF0\x9F\xA4\xA0"},  // a pair, four bytes
        {R"("\u0041\u0062")", "Ab"},                // digits of either case
        {R"("# not a comment")", "# not a comment"},
    };
    for (const Case& c : cases) EXPECT_EQ(quoted(c.line), c.text) << c.line;
}

TEST(ScenarioTokensTest, RefusesEscapesItCannotRead) {
    const char* lines[] = {
        R"("a\qb")",          // no such escape (once read as a plain q)
        R"("\u12")",          // too few digits
        R"("\u12G4")",        // not hex
        R"("\uD83E")",        // a first half without its second
        R"("\uD83E\u0041")",  // a first half with no second half after it
        R"("\uDD20")",        // a second half alone
        R"("open)",           // not closed
        R"("ends in \)",      // the escape eats the closing quote
    };
    for (const char* line : lines) EXPECT_THROW(tokenize(line), ScenarioFailure) << line;
}

TEST(ScenarioTokensTest, BracketedValuesAreOneTokenWithTheirTexts) {
    const Tokens t = tokenize(R"(set field X.list ["a ]b", {"k": [1, 2]}] # rest)");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[3].text, R"(["a ]b", {"k": [1, 2]}])") << "a bracket inside a text does not close the value";
    EXPECT_EQ(literal(t[3]), Json::parse(R"(["a ]b", {"k": [1, 2]}])"));
    EXPECT_THROW(tokenize("set field X.position [1, 2"), ScenarioFailure) << "not closed";
    EXPECT_EQ(tokenize("expect field X.list[2].active true")[2].text, "X.list[2].active");
}

TEST(ScenarioTokensTest, LimitsRefuseLongLinesAndDeepNestingBeforeReadingThem) {
    EXPECT_NO_THROW(tokenize("dump " + std::string(kMaxLineLength - 5, 'x')));
    EXPECT_THROW(tokenize("dump " + std::string(kMaxLineLength - 4, 'x')), ScenarioFailure);

    const auto nested = [](int depth) { return "set field X.f " + std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(tokenize(nested(kMaxNesting)));
    try {
        tokenize(nested(kMaxNesting + 1));
        ADD_FAILURE() << "one bracket too deep was read";
    } catch (const ScenarioFailure& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 32"), std::string::npos) << e.what();
    }
    // A hundred thousand brackets are refused, not recursed into.
    EXPECT_THROW(tokenize(std::string(100000, '[')), ScenarioFailure);
    EXPECT_THROW(tokenize("x " + std::string(kMaxLineLength / 2, '[')), ScenarioFailure);
}

// A byte of no UTF-8 character is refused where it stands, in any kind of
// token; a comment may hold anything.
TEST(ScenarioTokensTest, RefusesBytesThatAreNotUtf8) {
    struct Case {
        std::string line;
        const char* message;
    };
    const Case cases[] = {
        {"set field X.list [\"\xFF\"]", "the byte 0xFF at column 20 is not UTF-8"},
        {"set field X.text \"caf\xE9\"", "the byte 0xE9 at column 22 is not UTF-8"},
        {"load Main\x80Menu", "the byte 0x80 at column 10 is not UTF-8"},
        {"expect text X \"cut \xC3\"", "the byte 0xC3 at column 20"},           // a character cut short
        {"expect text X \"\xED\xA0\x80\"", "the byte 0xED at column 16"},     // half of a pair
        {"expect text X \"\xC0\xAF\"", "the byte 0xC0 at column 16"},          // an overlong form
    };
    for (const Case& c : cases) {
        try {
            tokenize(c.line);
            ADD_FAILURE() << c.line << ": read";
        } catch (const ScenarioFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << "\n  said: " << e.what();
        }
    }
    EXPECT_EQ(tokenize("dump # caf\xE9").size(), 1u);
    EXPECT_EQ(tokenize("expect text X \"caf\xC3\xA9 \xF0\x9F\xA4\xA0\"")[3].text, "caf\xC3\xA9 \xF0\x9F\xA4\xA0");
}

TEST(ScenarioTokensTest, Literals) {
    EXPECT_TRUE(literal({"7"}).is_number_integer());
    EXPECT_TRUE(literal({"-7"}).is_number_integer());
    EXPECT_TRUE(literal({"7.0"}).is_number_float()) << "a point makes a number with a point";
    EXPECT_TRUE(literal({"1e3"}).is_number_float());
    EXPECT_EQ(literal({"@Player"}), Json("@Player"));
    EXPECT_EQ(literal({"[1, 2"}), Json("[1, 2")) << "what JSON cannot read stays a text";
    EXPECT_THROW(tokenize("set pref Big 1e999"), ScenarioFailure) << "a number beyond a double is no text";
    EXPECT_EQ(tokenize("set pref Big 1e308")[3].text, "1e308");
}

}  // namespace
