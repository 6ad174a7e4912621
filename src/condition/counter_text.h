#pragma once
// Counters the game keeps as text (the HUD's grenade label, a score board's
// 3D text): the number a text shows, and that number changed by an amount.
// A text that is not a whole number cannot be counted: it is left as it is,
// with a warning naming who tried.

#include <optional>
#include <string>
#include <string_view>

namespace frost {
class Log;
}

// The text read as a decimal whole number of 32 bits: an optional sign, then
// digits only; none for anything else.
std::optional<int> parseWholeNumber(std::string_view text);

// Writes the text's number plus `amount` back into it and returns the new
// number; none, with a warning from `who` and the text unchanged, when it
// does not hold a whole number or the sum would not fit 32 bits.
std::optional<int> addToCounterText(std::string& text, long long amount, frost::Log& log, std::string_view who);
