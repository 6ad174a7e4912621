/*
 * Parses a counter's text strictly and rewrites it only after both the parse and the range check
 * have passed, so a refused change leaves no trace in the text.
 */
#include "condition/counter_text.h"

#include <charconv>
#include <limits>

#include "platform/base/log.h"

std::optional<int> parseWholeNumber(std::string_view text) {
    // std::from_chars takes a minus but no plus, so the plus is removed here; the flag then
    // refuses "+-5".
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (text.front() == '-' && (plus || text.size() == 1))) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so "12a" is caught by the end position.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> addToCounterText(std::string& text, long long amount, frost::Log& log, std::string_view who) {
    const std::optional<int> shown = parseWholeNumber(text);
    if (!shown) {
        log.warning(std::string(who) + ": the counter shows \"" + text + "\", not a whole number; it is left as it is");
        return std::nullopt;
    }
    // Summed as long long, so 2147483647 plus 1 can be compared with the limit instead of
    // overflowing int.
    const long long sum = *shown + amount;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max()) {
        log.warning(std::string(who) + ": the counter at " + text + " cannot go " + (amount < 0 ? "below" : "past") +
                    " the 32-bit limit; it is left as it is");
        return std::nullopt;
    }
    text = std::to_string(sum);
    return static_cast<int>(sum);
}
