// "Did you mean": which names count as a likely typo of a word.

#include "platform/base/suggest.h"

#include <gtest/gtest.h>

namespace frost {
namespace {

// Each row gives closestName() a word and a list of names, with the expected pick or nullopt when
// nothing is close enough. didYouMean() is then checked for the text it makes of a pick.
struct Case {
    const char* name;
    const char* word;
    std::vector<std::string> names;
    std::optional<std::string> expected;
};

class ClosestNameTest : public ::testing::TestWithParam<Case> {};

TEST_P(ClosestNameTest, Picks) {
    const Case& c = GetParam();
    EXPECT_EQ(closestName(c.word, c.names), c.expected) << c.word;
}

const std::vector<std::string> kFields{"fadeIn", "fadeOut", "cutSceneTime", "levelFlag"};

// Two edits pass in levlFlga, which lacks an e and swaps its last letters, but not in the four
// letters of fdIn. Lod is one edit from both Log and Load, so list order decides. Row names become
// test names, hence the underscores.
INSTANTIATE_TEST_SUITE_P(
    Words, ClosestNameTest,
    ::testing::Values(Case{"a_letter_too_many", "fadeInn", kFields, "fadeIn"},
                      Case{"a_letter_missing", "cutSceneTme", kFields, "cutSceneTime"},
                      Case{"two_letters_swapped_and_case", "fadeni", kFields, "fadeIn"},
                      Case{"case_alone", "FADEOUT", kFields, "fadeOut"},
                      Case{"two_edits_in_a_long_word", "levlFlga", kFields, "levelFlag"},
                      Case{"two_edits_in_a_short_word", "fdIn", kFields, std::nullopt},
                      Case{"nothing_like_it", "speed", kFields, std::nullopt},
                      Case{"the_word_itself_is_no_suggestion", "fadeIn", kFields, std::nullopt},
                      Case{"no_word", "", kFields, std::nullopt},
                      Case{"the_first_of_equally_close_ones", "Lod", {"Log", "Load"}, "Log"},
                      Case{"a_scene_name", "MainMenuu", {"FreePlay", "GamePlay", "MainMenu"}, "MainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text brings its own semicolon and space, so it can be appended to a message unconditionally.
TEST(DidYouMeanTest, EndsAMessageOrAddsNothing) {
    EXPECT_EQ(didYouMean("fadeInn", kFields), "; did you mean fadeIn?");
    EXPECT_EQ(didYouMean("speed", kFields), "");
}

}  // namespace
}  // namespace frost
