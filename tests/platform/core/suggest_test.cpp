// "Did you mean": which names count as a likely typo of a word.

#include "platform/core/suggest.h"

#include <gtest/gtest.h>

namespace frost {
namespace {

struct Case {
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

INSTANTIATE_TEST_SUITE_P(Words, ClosestNameTest,
                         ::testing::Values(Case{"fadeInn", kFields, "fadeIn"},            // a letter too many
                                           Case{"cutSceneTme", kFields, "cutSceneTime"},  // a letter missing
                                           Case{"fadeni", kFields, "fadeIn"},       // two letters swapped, and case
                                           Case{"FADEOUT", kFields, "fadeOut"},     // case alone
                                           Case{"levlFlga", kFields, "levelFlag"},  // two edits in a long word
                                           Case{"fdIn", kFields, std::nullopt},     // two edits in a short word
                                           Case{"speed", kFields, std::nullopt},    // nothing like it
                                           Case{"fadeIn", kFields, std::nullopt},   // the word itself is no suggestion
                                           Case{"", kFields, std::nullopt},
                                           Case{"Lod", {"Log", "Load"}, "Log"},  // the first of equally close ones
                                           Case{"MainMenuu", {"FreePlay", "GamePlay", "MainMenu"}, "MainMenu"}));

TEST(DidYouMeanTest, EndsAMessageOrAddsNothing) {
    EXPECT_EQ(didYouMean("fadeInn", kFields), "; did you mean fadeIn?");
    EXPECT_EQ(didYouMean("speed", kFields), "");
}

}  // namespace
}  // namespace frost
