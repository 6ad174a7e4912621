#pragma once
// A scenario line as tokens, and the literal values of the language.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

namespace frost::app::scenario {

// Longer lines are refused before they are read, and so are bracketed values
// nested deeper, so that no input can run the readers out of stack.
inline constexpr std::size_t kMaxLineLength = 16384;
inline constexpr int kMaxNesting = 32;

struct Token {
    std::string text;
    bool quoted = false;
};
using Tokens = std::vector<Token>;

// Splits a line at spaces; `#` outside quotes ends it. A quoted text is one
// token, with the escapes \n \r \t \" \\ and \uXXXX (written as UTF-8); a
// bracketed value ([1, 2, 3], {"id": 3}) is one token, spaces and all.
// Throws ScenarioFailure for a line it cannot read (a number beyond the
// range of a double, or a byte that is not UTF-8 outside a comment, among
// them).
Tokens tokenize(std::string_view line);
// The same, with the line's comment (what follows its `#`, without it) put
// in `comment`; left as it was when the line holds none.
Tokens tokenize(std::string_view line, std::string_view& comment);

// A literal as JSON: whole numbers, numbers, true/false/null, "text",
// [lists] and {objects}, and @Object (kept as its "@Name" text). A bare word
// is a text.
Json literal(const Token& t);

// Whether the token is this bare word (not a quoted text).
bool isWord(const Token& t, std::string_view word);

}  // namespace frost::app::scenario
