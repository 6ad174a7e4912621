// Text by character: what the dialogue labels count and reveal.

#include <gtest/gtest.h>

#include "platform/base/utf8.h"

namespace frost {
namespace {

struct Case {
    const char* what;
    std::string text;
    std::size_t characters;
    std::string third;  // the character at index 2, as bytes
};

// Two-, three- and four-byte characters, and the malformed bytes that must
// still count as one character each rather than swallow their neighbours.
TEST(Utf8Test, CharactersAreCountedAndPickedWholeWhateverTheirBytes) {
    const Case cases[] = {
        {"plain", "abc", 3, "c"},
        {"accented", "Jos\xC3\xA9 ", 5, "s"},
        {"two bytes at the index", "Ol\xC3\xA9", 3, "\xC3\xA9"},
        {"a snowflake of three bytes", "a\xE2\x9D\x84" "b", 3, "b"},
        {"a four-byte sign at the index", "ab\xF0\x9F\x90\x8E!", 4, "\xF0\x9F\x90\x8E"},
        {"a lone continuation byte", "a\x80" "bc", 4, "b"},
        {"a sequence cut short", "a\xE2\x9D", 3, "\x9D"},
        {"an overlong slash", "\xC0\xAF" "x", 3, "x"},
        {"empty", "", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8Length(c.text), c.characters) << c.what;
        EXPECT_EQ(std::string(utf8CharacterAt(c.text, 2)), c.third) << c.what;
        EXPECT_EQ(decodeUtf8(c.text).size(), c.characters) << c.what;
    }
}

TEST(Utf8Test, WellFormedTextSurvivesTheRoundTrip) {
    const std::string text = "Caf\xC3\xA9 \xE2\x9D\x84 \xF0\x9F\x90\x8E\n\"end\"";
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    EXPECT_EQ(encodeUtf8(decodeUtf8("a\x80")), "a\xEF\xBF\xBD") << "a malformed byte becomes the replacement sign";
    EXPECT_EQ(utf8CharacterAt("abc", 3), "") << "past the end";
}

}  // namespace
}  // namespace frost
