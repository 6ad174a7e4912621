#pragma once
// What every command of the program sets up: a world over the game's
// content, its store (a fresh one unless a data folder is named), the seed
// and the log's echo.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/parsed_content.h"
#include "platform/services/network.h"

namespace frost::app {

struct SessionOptions {
    std::uint64_t seed = 1;
    // Unset: a fresh store in memory, and no files. Empty: the game's own data folder.
    std::optional<std::string> dataDir;
    std::filesystem::path contentRoot;
    bool verbose = false;
    NetworkOptions network;  // simulated unless asked for live
    // The content's files, parsed once for many worlds: all before the
    // first (a sweep, for its runs), or as the worlds ask (the commands).
    std::shared_ptr<const ParsedContent> parsedContent;
};

// The log's echo: errors (every line with --verbose) as they come. A
// scenario holds it while a line runs, so that a failure's message comes
// before the lines that its line logged.
class LogEcho {
public:
    LogEcho(std::ostream& out, bool verbose) : out_(out), verbose_(verbose) {}

    void write(const LogLine& line);
    void hold() { holding_ = true; }
    // The lines held since hold(), as they would have been echoed; from now
    // on lines are echoed at once again.
    std::vector<std::string> release();
    std::ostream& stream() { return out_; }

private:
    std::ostream& out_;
    bool verbose_;
    bool holding_ = false;
    std::vector<std::string> held_;
    std::size_t notHeld_ = 0;  // past the cap, only counted
};

class Session {
public:
    // Throws std::runtime_error (or ContentError) with a message to show.
    explicit Session(const SessionOptions& options, std::ostream& echo = std::cerr);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    World& world() { return *world_; }
    LogEcho& echo() { return echo_; }

private:
    LogEcho echo_;
    std::unique_ptr<World> world_;
};

}  // namespace frost::app
