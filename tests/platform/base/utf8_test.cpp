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

// What a reader that copies well-formed text through (the quick JSON
// reader, the JUnit report) is told of the character a text starts with.
TEST(Utf8Test, TheFirstCharacterIsWholeAndWellFormedOrNone) {
    const struct {
        const char* what;
        std::string text;
        char32_t character;
        std::size_t bytes;
    } cases[] = {
        {"plain", "ab", U'a', 1},
        {"two bytes", "\xC3\xA9!", U'\u00E9', 2},
        {"three bytes", "\xE2\x9D\x84", U'\u2744', 3},
        {"four bytes", "\xF0\x9F\x90\x8E", U'\U0001F40E', 4},
        {"the last character", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"a lead byte of no length", "\xF8\x88\x80\x80\x80", 0, 0},
        {"a lone continuation byte", "\x80", 0, 0},
        {"a sequence cut short", "\xE2\x9D", 0, 0},
        {"an overlong slash", "\xC0\xAF", 0, 0},
        {"an overlong three-byte form", "\xE0\x80\xAF", 0, 0},
        {"half of a surrogate pair", "\xED\xA0\x80", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const auto& c : cases) {
        const Utf8Character first = firstUtf8Character(c.text);
        EXPECT_EQ(first.bytes, c.bytes) << c.what;
        if (c.bytes > 0) {
            EXPECT_EQ(first.character, c.character) << c.what;
        }
    }
}

}  // namespace
}  // namespace frost
