#pragma once
// Text as characters rather than bytes: labels reveal dialogue one character
// at a time, and a character of the frontier's names and songs may take
// several bytes in UTF-8. A malformed byte counts as one character of its own
// (shown as U+FFFD once decoded), so that no text is ever cut inside one.

#include <cstddef>
#include <string>
#include <string_view>

namespace frost {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
// The same into `out`, which keeps its storage: a label rewritten every step
// costs no allocation.
void decodeUtf8(std::string_view text, std::u32string& out);
void encodeUtf8(std::u32string_view text, std::string& out);

// Appends the character `c` as UTF-8; what is no character (a surrogate,
// past U+10FFFF) as U+FFFD.
void appendUtf8(std::string& out, char32_t c);

// The well-formed character that `text` starts with, and its bytes; 0
// bytes when it starts with none (an overlong form, a surrogate, a sequence
// cut short, an empty text).
struct Utf8Character {
    char32_t character;
    std::size_t bytes;
};
Utf8Character firstUtf8Character(std::string_view text);

// The number of characters of `text`.
std::size_t utf8Length(std::string_view text);
// The character at `index` (counted in characters) as its bytes; empty past the end.
std::string_view utf8CharacterAt(std::string_view text, std::size_t index);

}  // namespace frost
