#pragma once
// What a sweep played, on what content and seeds: the first of its JSON
// lines (`{"sweep": {...}}`), so that the parts of one sweep made on other
// machines merge into that sweep's report, two sweeps' reports can be
// compared, and each run can be replayed by the line that plays it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frost::app {

struct SweepDescription {
    std::string played;                // "the story", "free play", "the story, dying at level 8", a file
    std::string command = "play";      // what replays a run: play, or run for a scenario
    std::vector<std::string> options;  // its options besides the seed ("--die-at", "8"; a scenario's file last)
    std::string content;               // the content's identity (16 hex digits), "" when not known
    std::string seeds;                 // the whole sweep's range "A..B", "" when not known
    std::string part;                  // "K/N" for one slice of it, "" for the whole
    std::string missing;               // a merge's seeds of the range that no file held, as ranges

    // The command line that plays the run of `seed` again, exactly.
    std::string replayLine(std::uint64_t seed) const { return replayLine(std::to_string(seed)); }
    std::string replayLine(const std::string& seed) const;
    // The same play on the same content: the runs of the two belong together.
    bool samePlay(const SweepDescription& other) const;
};

// The description as its line of JSON, and back; a line that is not one
// is refused naming what is wrong (std::runtime_error). A line of another
// kind gives nothing.
std::string toJsonLine(const SweepDescription& description);
std::optional<SweepDescription> descriptionFromJsonLine(std::string_view line);

}  // namespace frost::app
