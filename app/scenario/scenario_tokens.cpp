/*
 * Cuts a scenario line into tokens and turns single tokens into JSON values. tokenize walks the
 * line with one index, which readQuoted or readBare moves past each token, and then checks the
 * bytes just read and the size of bare numbers. The `quoted` flag it sets decides later what a
 * token can mean: literal keeps a quoted token as text, and isWord never takes one for a keyword.
 * Brackets are only counted here; their content is parsed when literal is called. A line that
 * cannot be read ends in a ScenarioFailure.
 */
#include "scenario/scenario_tokens.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/base/utf8.h"
#include "scenario/scenario.h"

namespace frost::app::scenario {
namespace {

// The cast is needed because std::isspace is undefined for negative values, which the bytes of
// non-ASCII characters are where char is signed.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The four hex digits after "\u", at `i`; moves past them.
char32_t readHex4(std::string_view line, std::size_t& i) {
    if (i + 4 > line.size()) throw ScenarioFailure("\\u takes four hex digits (\\u00e9)");
    char32_t value = 0;
    // `end` is fixed before the loop because `i` is the caller's own index and moves with each
    // digit.
    for (std::size_t end = i + 4; i < end; ++i) {
        const char c = line[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) throw ScenarioFailure("\\u takes four hex digits (\\u00e9)");
        // Each digit shifts the value by four bits: for 00e9 it goes 0, 0, 14, and then 14 * 16 +
        // 9 = 233.
        value = value * 16 + static_cast<char32_t>(
                                 std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return value;
}

// A character written \uXXXX, or as a pair \uD83D\uDE00 beyond the first 65536.
char32_t readCodePoint(std::string_view line, std::size_t& i) {
    const char32_t first = readHex4(line, i);
    if (first >= 0xDC00 && first <= 0xDFFF)
        throw ScenarioFailure("\\u of a second half of a pair comes after a first half");
    if (first < 0xD800 || first > 0xDBFF) return first;
    // `i` is at most the line's length after readHex4, so substr cannot throw; at the end of the
    // line it gives a shorter text, which fails the comparison.
    if (line.substr(i, 2) != "\\u")
        throw ScenarioFailure("\\u of a first half of a pair wants its second half (\\uD83D\\uDE00)");
    i += 2;
    const char32_t second = readHex4(line, i);
    if (second < 0xDC00 || second > 0xDFFF)
        throw ScenarioFailure("\\u of a first half of a pair wants its second half (\\uD83D\\uDE00)");
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
}

// A quoted text from its opening quote at `i`; moves past the closing one.
std::string readQuoted(std::string_view line, std::size_t& i) {
    std::string text;
    // The loop steps over the opening quote first. The closing quote ends the token even without a
    // space after it, so `"a"b` becomes two tokens.
    for (++i; i < line.size();) {
        const char c = line[i++];
        if (c == '"') return text;
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the text counts as not
        // closed.
        if (i >= line.size()) break;
        switch (const char e = line[i++]) {
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case '"':
            case '\\':
                text += e;
                break;
            case 'u':
                appendUtf8(text, readCodePoint(line, i));
                break;
            default:
                throw ScenarioFailure(std::string("unknown escape \\") + e +
                                      " in a quoted text (the escapes are \\n \\r \\t \\\" \\\\ \\uXXXX)");
        }
    }
    throw ScenarioFailure("a quoted text is not closed");
}

// A word, or a value in brackets with spaces and quoted texts inside it.
std::string readBare(std::string_view line, std::size_t& i) {
    std::string text;
    int depth = 0;
    bool inText = false;
    // Spaces end the token only outside brackets, so `[1, 2, 3]` stays whole, and so does a word
    // with a bracket inside it.
    while (i < line.size() && (depth > 0 || !isSpace(line[i]))) {
        const char c = line[i++];
        text += c;
        if (inText) {
            // Inside a quoted text an escape is copied as it stands, both characters, because the
            // JSON parser decodes it later. Taking them together keeps an escaped quote from
            // ending the text.
            if (c == '\\' && i < line.size())
                text += line[i++];
            else if (c == '"')
                inText = false;
        } else if (c == '"' && depth > 0) {
            // A quote opens a text only within brackets; in a plain word it is a character like
            // the others.
            inText = true;
        } else if (c == '[' || c == '{') {
            // Both kinds of bracket share one depth and are not matched by kind: `[1}` ends as one
            // token, which literal then keeps as text because it is not JSON.
            if (++depth > kMaxNesting)
                throw ScenarioFailure("a value is nested deeper than " + std::to_string(kMaxNesting) + " brackets");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    if (depth > 0) throw ScenarioFailure("a bracketed value is not closed");
    return text;
}

// A line is UTF-8 text: a byte of no character would reach the game's texts
// and the JSON of values, which cannot write it.
void requireUtf8(std::string_view line, std::size_t from, std::size_t to) {
    // Checks the bytes from `from` up to `to`, one character at a time. The column in the message
    // counts bytes from 1, not characters.
    for (std::size_t at = from; at < to;) {
        const std::size_t bytes = firstUtf8Character(line.substr(at, to - at)).bytes;
        if (bytes == 0) {
            static const char* const hex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(line[at]);
            throw ScenarioFailure(std::string("the byte 0x") + hex[byte >> 4] + hex[byte & 15] + " at column " +
                                  std::to_string(at + 1) + " is not UTF-8; a scenario line is UTF-8 text");
        }
        at += bytes;
    }
}

// A number that JSON refuses for its size is no text either.
bool beyondANumber(const std::string& word) {
    if (word.empty() || !(word[0] == '-' || std::isdigit(static_cast<unsigned char>(word[0])))) return false;
    char* end = nullptr;
    const double d = std::strtod(word.c_str(), &end);
    // The whole word must be a number for this to hold: `1e999` reads as infinity up to its end
    // and is refused, while `12abc` stops at the a and stays a word.
    return end == word.c_str() + word.size() && !std::isfinite(d);
}

}  // namespace

Tokens tokenize(std::string_view line) {
    std::string_view comment;
    return tokenize(line, comment);
}

// `comment` is a view into `line`, so it can be used only as long as the caller's text lives. It
// is set when the walk reaches the `#`, so not when an earlier token throws.
Tokens tokenize(std::string_view line, std::string_view& comment) {
    if (line.size() > kMaxLineLength)
        throw ScenarioFailure("the line is " + std::to_string(line.size()) + " characters long; a line holds at most " +
                              std::to_string(kMaxLineLength));
    Tokens tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isSpace(line[i])) ++i;
        // A `#` starts a comment only where a token could begin: `a #b` has a comment, `a#b` is
        // one word.
        if (i < line.size() && line[i] == '#') comment = line.substr(i + 1);
        if (i >= line.size() || line[i] == '#') break;
        Token t;
        t.quoted = line[i] == '"';
        const std::size_t start = i;
        t.text = t.quoted ? readQuoted(line, i) : readBare(line, i);
        // The raw bytes of the token are checked, before any use of its text. A comment is never
        // checked, as the loop ends there.
        requireUtf8(line, start, i);
        if (!t.quoted && beyondANumber(t.text)) throw ScenarioFailure(t.text + " is beyond the range of a number");
        tokens.push_back(std::move(t));
    }
    return tokens;
}

Json literal(const Token& t) {
    if (t.quoted) return t.text;
    const std::string& s = t.text;
    if (s == "true") return true;
    if (s == "false") return false;
    if (s == "null") return nullptr;
    // Only a word that starts like a number, list or object goes to the parser, which is told not
    // to throw. What it refuses, such as `3rd` or `007`, falls through and stays a text.
    if (!s.empty() && (s[0] == '[' || s[0] == '{' || s[0] == '-' || std::isdigit(static_cast<unsigned char>(s[0])))) {
        Json j = Json::parse(s, nullptr, false);
        if (!j.is_discarded()) return j;
    }
    return s;
}

bool isWord(const Token& t, std::string_view word) { return !t.quoted && t.text == word; }

}  // namespace frost::app::scenario
