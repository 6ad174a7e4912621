/*
 * Reads the seeds and slices given as text, and writes seeds back as text. rangeFault and
 * partFault do the parsing once for both kinds of caller: the ...Fault functions return the
 * message, while the read... functions throw it with the option's name in front. sliceOf then cuts
 * a range into parts by integer arithmetic alone, so that separate machines given the same range
 * and count agree on the slices without talking to each other.
 */
#include "sweep/sweep_seeds.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace frost::app {
namespace {

// The whole part must be digits: from_chars takes no leading space or plus sign, reports a number
// too large for 64 bits, and the check on `end` refuses a tail as in "12x".
bool wholeNumber(std::string_view part, std::uint64_t& into) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), into);
    return !part.empty() && error == std::errc() && end == part.data() + part.size();
}

// The two numbers of "X<separator>Y" (or of "X" alone, when `alone` allows it).
bool twoNumbers(std::string_view text, std::string_view separator, bool alone, std::uint64_t& x, std::uint64_t& y) {
    // Splits at the first separator, so "1..2..3" leaves "2..3" as the second number and is
    // refused.
    const std::size_t at = text.find(separator);
    // A lone "7" fills both numbers and so means 7..7.
    if (at == std::string_view::npos) return alone && wholeNumber(text, x) && wholeNumber(text, y);
    return wholeNumber(text.substr(0, at), x) && wholeNumber(text.substr(at + separator.size()), y);
}

std::string rangeFault(const std::string& text, SeedRange& range) {
    if (!twoNumbers(text, "..", true, range.first, range.last) || range.last < range.first)
        return "expected A..B with whole numbers A <= B, got \"" + text + "\"";
    // Compares the difference rather than count(), which would wrap to 0 for the full 64-bit
    // range. 0..9999999 has a difference of 9,999,999 and is the largest size allowed.
    if (range.last - range.first >= kMaxSweepRuns) return "more than 10,000,000 runs; split the range across machines";
    return "";
}

std::string partFault(const std::string& text, SeedPart& part) {
    // The two bounds on the index also rule out a count of 0.
    if (!twoNumbers(text, "/", false, part.index, part.count) || part.index < 1 || part.index > part.count)
        return "expected K/N with whole numbers 1 <= K <= N (the K-th of N slices of the seeds), got \"" + text + "\"";
    return "";
}

}  // namespace

std::string SeedRange::text() const {
    return first == last ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
}

std::string SeedPart::text() const { return std::to_string(index) + "/" + std::to_string(count); }

std::string seedRangeFault(const std::string& text) {
    SeedRange range;
    return rangeFault(text, range);
}

SeedRange readSeedRange(const std::string& text) {
    SeedRange range;
    if (const std::string fault = rangeFault(text, range); !fault.empty())
        throw std::invalid_argument("--seeds: " + fault);
    return range;
}

std::vector<std::uint64_t> parseSeedRange(const std::string& text) {
    const SeedRange range = readSeedRange(text);
    std::vector<std::uint64_t> seeds;
    seeds.reserve(range.count());
    // The loop ends on equality after the push, because a test of s <= range.last would never fail
    // if the last seed were the largest 64-bit number.
    for (std::uint64_t s = range.first;; ++s) {
        seeds.push_back(s);
        if (s == range.last) break;
    }
    return seeds;
}

std::string seedPartFault(const std::string& text) {
    SeedPart part;
    return partFault(text, part);
}

SeedPart readSeedPart(const std::string& text) {
    SeedPart part;
    if (const std::string fault = partFault(text, part); !fault.empty())
        throw std::invalid_argument("--part: " + fault);
    return part;
}

SeedRange sliceOf(const SeedRange& range, const SeedPart& part) {
    const std::uint64_t seeds = range.count();  // at most kMaxSweepRuns: the products below fit
    if (part.count > seeds)
        throw std::invalid_argument("--part " + part.text() + ": " + std::to_string(part.count) + " slices of " +
                                    std::to_string(seeds) + (seeds == 1 ? " seed" : " seeds") +
                                    " would leave a slice empty; give at most " + std::to_string(seeds) + " parts");
    // Slice k ends where k/N of the seeds have been given out, rounded down.
    const auto end = [&](std::uint64_t k) { return seeds * k / part.count; };
    // Each slice begins where the one before ended, and the 1 is taken off because `last` is
    // included. For 1..10 in 3 parts the ends are 3, 6 and 10, giving 1..3, 4..6 and 7..10.
    return {range.first + end(part.index - 1), range.first + end(part.index) - 1};
}

// The seeds must be in ascending order. A repeated seed is not its predecessor plus one, so it
// starts a range of its own: 5, 5 is written "5, 5".
std::string seedRangesText(const std::vector<std::uint64_t>& sorted, std::size_t most) {
    std::string text;
    std::size_t ranges = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
        // What is left is counted in seeds, not ranges: 1, 2, 3, 7, 9 with `most` 1 gives "1..3,
        // and 2 more seeds".
        if (ranges == most) {
            const std::size_t left = sorted.size() - i;
            text += ", and " + std::to_string(left) + (left == 1 ? " more seed" : " more seeds");
            break;
        }
        if (ranges++ > 0) text += ", ";
        text += SeedRange{sorted[i], sorted[j]}.text();
        i = j + 1;
    }
    return text;
}

}  // namespace frost::app
