#pragma once
// The game's log lines for the pages' log pane: the newest kKept of them,
// each numbered from the first the server ever fed, so that a page's stream
// takes what came since the last it sent, kPerEvent lines at a time, and a
// page too slow for a noisy game is told how many it missed instead of
// holding the server's memory. A line's text is cut at kTextBytes.
// Not thread-safe: the hub holds it under its lock.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/base/log.h"

namespace frost::app::serve {

class LogFeed {
public:
    static constexpr std::size_t kKept = 1000;
    static constexpr std::size_t kPerEvent = 200;
    static constexpr std::size_t kTextBytes = 2000;

    void add(const LogLine& line);
    // Lines the game wrote that the feed never took (more than it takes at once).
    void skip(std::size_t count) { last_ += count; }
    // The number of the newest line (0: none yet).
    std::uint64_t last() const { return last_; }
    // {"lines": [{"level", "frame", "text"}, ...], "skipped": N} of the
    // lines after number `seen` (moved on past them); nothing when none came.
    std::optional<std::string> since(std::uint64_t& seen) const;

private:
    struct Entry {
        std::uint64_t number;
        LogLine line;
    };
    std::deque<Entry> kept_;
    std::uint64_t last_ = 0;
};

}  // namespace frost::app::serve
