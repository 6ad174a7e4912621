/*
 * Converts between UTF-8 bytes and code points, and counts or picks characters without converting
 * the whole text. The reading functions all step through decodeAt, so they agree on where each
 * character begins and on malformed bytes counting singly. The writing side goes through
 * appendUtf8, which replaces invalid code points before encoding.
 */
#include "platform/base/utf8.h"

namespace frost {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t character;
    std::size_t bytes;
};

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character starting at `at`; a byte that starts no well-formed sequence
// is a character of one byte.
Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length;
    char32_t value;
    // The smallest value that needs this length; anything below it is an overlong form, such as C0
    // 80, which decodes to 0.
    char32_t least;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    // Only the lead byte is consumed on failure, so the bytes after it are decoded afresh and a
    // valid character among them is not lost.
    if (at + length > text.size()) return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!continuation(byte)) return {kReplacement, 1};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kReplacement, 1};
    return {value, length};
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    decodeUtf8(text, out);
    return out;
}

void decodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    // A character takes at least one byte, so the byte count is enough room and the loop never
    // reallocates.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = decodeAt(text, at);
        out.push_back(d.character);
        at += d.bytes;
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    encodeUtf8(text, out);
    return out;
}

void encodeUtf8(std::u32string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
}

void appendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so U+FFFD goes out through the three-byte branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top bits, 3, go in the lead byte and the low six, 0x29, in the
        // next.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

Utf8Character firstUtf8Character(std::string_view text) {
    if (text.empty()) return {0, 0};
    const Decoded d = decodeAt(text, 0);
    // A single byte of 0x80 or more can only be malformed. A genuine U+FFFD in the text spans
    // three bytes and is returned as a character.
    if (d.bytes == 1 && static_cast<unsigned char>(text[0]) >= 0x80) return {kReplacement, 0};
    return {d.character, d.bytes};
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += decodeAt(text, at).bytes) ++count;
    return count;
}

std::string_view utf8CharacterAt(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    // Walks from the start, so the cost grows with the index. decodeAt never reports bytes past
    // the end, so `at` stops at text.size() at most.
    for (; at < text.size() && index > 0; --index) at += decodeAt(text, at).bytes;
    if (at >= text.size()) return {};
    return text.substr(at, decodeAt(text, at).bytes);
}

}  // namespace frost
