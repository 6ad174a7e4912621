#pragma once
// The seeds of a sweep: a range "A..B" (both included), its N equal slices
// (`--part K/N`, so that a batch system's array task needs nothing but its
// index), and seeds told back as ranges ("1..100, 205, 300..399").

#include <cstdint>
#include <string>
#include <vector>

namespace frost::app {

struct SeedRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint64_t count() const { return last - first + 1; }
    bool holds(std::uint64_t seed) const { return seed >= first && seed <= last; }
    std::string text() const;  // "A..B", or "A" for one seed
};

// At most this many runs in one sweep; more go across machines.
inline constexpr std::uint64_t kMaxSweepRuns = 10'000'000;

// Why `text` is not a range of seeds ("A..B" with A <= B, or "A"), or "".
std::string seedRangeFault(const std::string& text);
// The range of "A..B"; throws std::invalid_argument with what was expected.
SeedRange readSeedRange(const std::string& text);
// Every seed of "A..B" in order; throws as readSeedRange does.
std::vector<std::uint64_t> parseSeedRange(const std::string& text);

// The K-th (from 1) of N slices.
struct SeedPart {
    std::uint64_t index = 0;
    std::uint64_t count = 0;
    std::string text() const;  // "K/N"
};

// Why `text` is not a part "K/N" with 1 <= K <= N, or "".
std::string seedPartFault(const std::string& text);
// Throws std::invalid_argument with what was expected.
SeedPart readSeedPart(const std::string& text);
// The part's slice of `range`: the slices are as equal as whole seeds allow
// (sizes differ by one at most, the larger ones last), follow each other in
// order and cover the range. Throws std::invalid_argument when there are
// more slices than seeds, which would leave a slice empty.
SeedRange sliceOf(const SeedRange& range, const SeedPart& part);

// Sorted seeds as ranges of consecutive ones, "1..100, 205, 300..399"; past
// `most` ranges the rest is counted ("..., and 12 more seeds").
std::string seedRangesText(const std::vector<std::uint64_t>& sorted, std::size_t most = 20);

}  // namespace frost::app
