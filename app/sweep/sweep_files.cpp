/*
 * Reads the JSON lines of one or more files into a single list of runs, sorted by seed, and a
 * single description. Each line is skipped as blank or a summary, kept as a description, or read
 * as a run. When all files are read, the descriptions decide what more is checked: if they agree
 * on one range of seeds, each run must lie within it, and the seeds that no run covers are refused
 * or reported as missing.
 */
#include "sweep/sweep_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>

#include "sweep/sweep_seeds.h"
#include "sweep/sweep_spread.h"

namespace frost::app {
namespace {

std::string playOf(const SweepDescription& d) {
    return d.played + (d.content.empty() ? std::string() : " on the content " + d.content);
}

constexpr std::string_view kSummary = "{\"summary\"";

// The next line, without its line feed; false at the end. A line longer
// than a sweep's line may be is refused before it is held whole, but for a
// summary, which a sweep of many failed runs makes long and which is made
// anew: that is passed over, and given as its first bytes.
bool nextLine(std::istream& in, std::string& line) {
    line.clear();
    // Taking bytes straight from the buffer lets the length be checked as the line grows, before
    // it is complete.
    std::streambuf& bytes = *in.rdbuf();
    for (int c; (c = bytes.sbumpc()) != std::char_traits<char>::eof();) {
        if (c == '\n') return true;
        // Tested before the byte is added, so the line never holds more than one byte over the
        // limit, however long a summary runs on.
        if (line.size() > kMaxSweepLineBytes) {
            if (!line.starts_with(kSummary))
                throw std::runtime_error("a line of more than " + std::to_string(kMaxSweepLineBytes) +
                                         " bytes, longer than a sweep's lines");
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    // A last line without a line feed still counts, and a file that ends in one gives no extra
    // empty line.
    return !line.empty();
}

struct Described {
    std::string file;
    SweepDescription description;
};

}  // namespace

SweptFiles readSweepFiles(const std::vector<std::string>& files, bool allowPartial) {
    SweptFiles swept;
    // Shared by all the files, so a seed is caught whether it comes twice in one file or in two.
    std::set<std::uint64_t> seen;
    std::vector<Described> described;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        // Opening a directory can succeed on some platforms, hence the separate test.
        if (!in || std::filesystem::is_directory(file)) throw std::runtime_error(file + ": cannot be read");
        int number = 0;
        std::string line;
        while (true) {
            // Counted before the read, so an error from nextLine itself carries the number of the
            // line it was reading.
            ++number;
            try {
                if (!nextLine(in, line)) break;
                if (line.empty() || line.starts_with(kSummary)) continue;  // a sweep's own summary is made anew
                if (std::optional<SweepDescription> d = descriptionFromJsonLine(line)) {
                    // Comparing with the first description is enough: samePlay is plain equality,
                    // so all that match the first match each other.
                    if (!described.empty() && !described.front().description.samePlay(*d))
                        throw std::runtime_error("a sweep of " + playOf(*d) + ", but " + described.front().file +
                                                 " is of " + playOf(described.front().description) +
                                                 ": merge the runs of one play on one content");
                    described.push_back({file, std::move(*d)});
                    continue;
                }
                SweepRun run = fromJsonLine(line);
                if (!seen.insert(run.seed).second)
                    throw std::runtime_error("seed " + std::to_string(run.seed) +
                                             " was already read: split the seeds, do not overlap them");
                swept.runs.push_back(std::move(run));
            } catch (const std::exception& e) {
                // Puts the place before the reason, as in "b.jsonl:12: seed 7 was already read".
                throw std::runtime_error(file + ":" + std::to_string(number) + ": " + e.what());
            }
        }
    }
    swept.runs = bySeed(std::move(swept.runs));
    if (described.empty()) {
        swept.description.played = "the runs of " + std::to_string(files.size()) + " files";
        return swept;
    }
    // d refers to the result's own description, so the changes below alter what is returned. The
    // first file's part and gaps are dropped because they do not hold for the merged runs.
    SweepDescription& d = swept.description = described.front().description;
    d.part.clear();
    d.missing.clear();
    const bool oneSweep = std::all_of(described.begin(), described.end(),
                                      [&](const Described& other) { return other.description.seeds == d.seeds; });
    // With differing ranges, or none told, there is no one range to check against, so no seed can
    // be called missing.
    if (!oneSweep || d.seeds.empty()) {
        d.seeds.clear();
        return swept;
    }
    const SeedRange range = readSeedRange(d.seeds);
    for (const SweepRun& run : swept.runs)
        if (!range.holds(run.seed))
            throw std::runtime_error("seed " + std::to_string(run.seed) + " is not of the sweep's seeds " + d.seeds +
                                     ": merge the parts of one sweep");
    // The seeds are distinct and all within the range, so equal counts mean there is no gap: 100
    // seeds of 1..100 are all of them.
    if (seen.size() == range.count()) return swept;
    std::vector<std::uint64_t> missing;
    // The loop ends by the break and not by a condition on s, which could never turn false if the
    // last seed were the largest 64-bit number.
    for (std::uint64_t s = range.first;; ++s) {  // the runs are within the range, by seed
        if (!seen.contains(s)) missing.push_back(s);
        if (s == range.last) break;
    }
    d.missing = seedRangesText(missing);
    if (!allowPartial)
        throw std::runtime_error("no file holds the seeds " + d.missing + " of the sweep's " + d.seeds +
                                 ": merge every part, or give --allow-partial to report the runs there are");
    return swept;
}

}  // namespace frost::app
