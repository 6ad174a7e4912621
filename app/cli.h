#pragma once
// The command line of `frostline`. Each command declares its options and
// what it does in a file of its own (cli_play.cpp, cli_run.cpp, ...), so a
// new option lands beside its command; main.cpp only puts them together.
//
// Exit codes: 0 done; 1 the run failed (bad content, a failed scenario, a
// store that cannot be used); 2 the command line was wrong (one line says
// what, and points at --help); 130 stopped by Ctrl-C or SIGTERM.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "session.h"

namespace frost::app::cli {

inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// A mistake on the command line found after parsing (two options that do
// not go together): reported and exited like CLI11's own.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --seed, --data-dir, --content and --verbose, shared by the commands that
// run the game.
struct GameOptions {
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;  // given: empty for the game's own folder
    std::optional<std::filesystem::path> content;
    bool verbose = false;

    // The session these describe, with the content folder found (throws
    // std::runtime_error naming where it looked).
    SessionOptions session() const;
};
void addGameOptions(CLI::App& command, GameOptions& options);
// --content alone, for the commands that read content without a game.
void addContentOption(CLI::App& command, std::optional<std::filesystem::path>& content);

// What the chosen command does, once the line is parsed; it returns the exit code.
using Action = std::function<int()>;

// Each adds its command to `app`; parsing it sets `action`.
void addPlayCommand(CLI::App& app, Action& action);
void addRunCommand(CLI::App& app, Action& action);
void addShellCommand(CLI::App& app, Action& action);
void addCheckCommand(CLI::App& app, Action& action);
void addSchemaCommand(CLI::App& app, Action& action);

}  // namespace frost::app::cli
