// The quick JSON reader takes well-formed text and gives exactly the value
// the JSON library's parser gives; whatever else it leaves to the checking
// reader, which names the fault.

#include "platform/data/json_quick_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/file_bytes.h"
#include "support/case_name.h"
#include "support/same_json.h"

namespace frost::testing {
namespace {
using testing_support::sameJson;

// A depth of 2 gives [[]], so the suites below can put 64 and 65 on either side of the limit. The
// depth must not be negative, because it becomes a string length.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonQuickReaderTest, TakesEveryShippedContentFileAsTheLibraryReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FROSTLINE_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::string text;
        // A failed ASSERT ends the test here, so text that was not read never reaches the parsers.
        ASSERT_TRUE(readFileBytes(entry.path(), text)) << entry.path();
        Json quick;
        // Leaving a shipped file to the checking reader counts as a failure here, even if that
        // reader would take it.
        ASSERT_TRUE(quickReadJson(text, quick)) << entry.path();
        EXPECT_TRUE(sameJson(quick, Json::parse(text))) << entry.path();
        ++files;
    }
    // Without this count the test would pass on a folder with no JSON in it, having compared
    // nothing.
    EXPECT_GT(files, 20);
}

struct Text {
    const char* what;
    std::string text;
};

class TakenText : public ::testing::TestWithParam<Text> {};

TEST_P(TakenText, GivesTheLibrarysValue) {
    Json quick;
    ASSERT_TRUE(quickReadJson(GetParam().text, quick));
    EXPECT_TRUE(sameJson(quick, Json::parse(GetParam().text))) << quick.dump();
}

// The two whole numbers are 2^64 - 1 and -2^63, the ends of the 64-bit ranges; LeftText holds the
// number one past the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakenText,
    ::testing::Values(Text{"scalars at the top", " 7 "}, Text{"negative zero is signed", "-0"},
                      Text{"largest unsigned", "18446744073709551615"}, Text{"smallest signed", "-9223372036854775808"},
                      Text{"fractions and exponents", "[0.1, -2.5e-3, 1E+2, 6.02e23, 0e0]"},
                      Text{"escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u20ac\ud83d\ude00\u0000"])"},
                      Text{"UTF-8 as it stands", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
                      Text{"a name given twice keeps its last value", R"({"a": 1, "b": [], "a": {"c": null}})"},
                      Text{"nesting at the limit", nested(64)},
                      Text{"names out of order", R"({"z": true, "a": false, "m": {}})"}),
    testing_support::CaseNamedByWhat{});

class LeftText : public ::testing::TestWithParam<Text> {};

TEST_P(LeftText, GoesToTheCheckingReader) {
    Json quick;
    // What is left in quick after a refusal is not looked at, so nothing here promises its value.
    EXPECT_FALSE(quickReadJson(GetParam().text, quick));
}

// Not all of these are malformed: 65 nested arrays, 1e-400 and 2^64 follow JSON's grammar but lie
// outside what the quick reader takes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftText,
    ::testing::Values(Text{"nothing", ""}, Text{"only space", " \n"}, Text{"a byte order mark", "\xEF\xBB\xBF{}"},
                      Text{"nesting past the limit", nested(65)}, Text{"a number past a double", "[1e400]"},
                      Text{"a fraction too small for a double", "1e-400"},
                      Text{"a whole number past 64 bits", "18446744073709551616"}, Text{"a leading zero", "01"},
                      Text{"a bare minus", "[-]"}, Text{"a point without digits", "1."}, Text{"a plus sign", "+1"},
                      Text{"a cut literal", "[tru]"}, Text{"a trailing comma", "[1,]"},
                      Text{"a trailing comma in an object", R"({"a": 1,})"}, Text{"a name without quotes", "{a: 1}"},
                      Text{"two values", "1 2"}, Text{"an open string", "\"abc"},
                      Text{"a control character in a string", "\"a\tb\""}, Text{"an unknown escape", R"("\x")"},
                      Text{"a lone high surrogate", R"("\ud800")"}, Text{"a lone low surrogate", R"("\udc00")"},
                      Text{"an overlong UTF-8 form", "\"\xC0\x80\""}, Text{"a UTF-8 surrogate", "\"\xED\xA0\x80\""},
                      Text{"past U+10FFFF", "\"\xF4\x90\x80\x80\""}, Text{"a cut UTF-8 character", "\"\xE2\x82\""}),
    testing_support::CaseNamedByWhat{});

// Plain runs of a string and of space are read eight bytes at a time: what
// ends a run is found wherever it falls in those eight, taken as the library
// takes it or left as the library refuses it.
TEST(JsonQuickReaderTest, WhatEndsAPlainRunIsFoundWhereverItFalls) {
    // The quote closes the string early and leaves letters behind it, while the space and 0x7F are
    // ordinary characters that must stay in the string.
    const char* const enders[] = {"\\n",  "\\u00e9", "\xC3\xA9", "\xF0\x9F\x98\x80", "\t", "\x7F", "\x80",
                                  "\xC3", "\"",      " "};
    // Counted from the string's first character the ender falls at 0 to 17, which covers two whole
    // groups of eight and the start of a third.
    for (int at = 0; at <= 17; ++at) {
        for (const char* ender : enders) {
            const std::string text = std::string(static_cast<std::size_t>(at), ' ') + "[\"" +
                                     std::string(static_cast<std::size_t>(at), 'a') + ender + "bcdefghij\"]";
            SCOPED_TRACE(text);
            Json quick;
            const bool taken = quickReadJson(text, quick);
            // Equality works both ways: in these texts the quick reader may not leave a valid one
            // to the checking reader either.
            ASSERT_EQ(taken, Json::accept(text));
            // The library's parse throws on text it refuses, so the values are compared for taken
            // texts alone.
            if (taken) {
                EXPECT_TRUE(sameJson(quick, Json::parse(text)));
            }
        }
    }
}

}  // namespace
}  // namespace frost::testing
