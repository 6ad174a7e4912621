#pragma once
// The command line of `frostline`. Each command declares its options and
// what it does in a file of its own (cli_play.cpp, cli_run.cpp, ...), so a
// new option lands beside its command; main.cpp only puts them together.
// The parser library stays inside cli_parser.cpp: it is large, and compiled
// once instead of once per command.
//
// Exit codes: 0 done; 1 the run failed (bad content, a failed scenario, a
// store that cannot be used); 2 the command line was wrong (one line says
// what, and points at --help); 130 stopped by Ctrl-C or SIGTERM (a sweep:
// 128 + the signal, SIGHUP among them).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/session.h"

namespace frost::app::cli {

inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// A mistake on the command line found after parsing (two options that do
// not go together): reported and exited like the parser's own.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One command's options. The variables named must outlive the parse (the
// command files keep them in a shared state that their action holds).
class Command {
public:
    virtual ~Command() = default;
    virtual Command& option(const std::string& name, std::string& into, const std::string& help,
                            const std::string& valueName) = 0;
    // A text that `check` accepts: it returns why not, or "" for a good one.
    virtual Command& option(const std::string& name, std::string& into, const std::string& help,
                            const std::string& valueName, std::function<std::string(const std::string&)> check) = 0;
    // One of `choices`.
    virtual Command& choice(const std::string& name, std::string& into, const std::vector<std::string>& choices,
                            const std::string& help) = 0;
    virtual Command& option(const std::string& name, std::uint64_t& into, const std::string& help,
                            const std::string& valueName) = 0;
    // A whole number from `min` to `max`.
    virtual Command& option(const std::string& name, int& into, int min, int max, const std::string& help,
                            const std::string& valueName) = 0;
    // An option whose value may be left out (`--data-dir` alone: empty).
    virtual Command& optionalValue(const std::string& name, std::optional<std::string>& into, const std::string& help,
                                   const std::string& valueName) = 0;
    virtual Command& existingFolder(const std::string& name, std::optional<std::filesystem::path>& into,
                                    const std::string& help) = 0;
    virtual Command& flag(const std::string& name, bool& into, const std::string& help) = 0;
    // The words after the options.
    virtual Command& arguments(const std::string& name, std::vector<std::string>& into, const std::string& help,
                               bool required) = 0;
    // What the command does once its line is parsed; returns the exit code.
    virtual Command& action(std::function<int()> run) = 0;
};

// The line is the program's: its first word names the command. Every
// command is declared, so that help lists them all, but only the one named
// takes its options: declaring every option of every command was a twelfth
// of a launch that runs a scenario.
class Parser {
public:
    // `version` gives what --version prints.
    Parser(const std::string& description, std::function<std::string()> version, int argc, char** argv);
    ~Parser();
    Command& command(const std::string& name, const std::string& description);
    // Parses the line and runs the chosen command; usage errors are told
    // here (exit 2), as are failures the command throws (exit 1).
    int run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// --seed, --data-dir, --content and --verbose, shared by the commands that
// run the game.
struct GameOptions {
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;  // given: empty for the game's own folder
    std::optional<std::filesystem::path> content;
    bool verbose = false;
    std::string network = "simulated";  // or live
    NetworkOptions networkOptions;      // --offline, --promo-server

    // The session these describe, with the content folder found (throws
    // std::runtime_error naming where it looked).
    SessionOptions session() const;
};
void addGameOptions(Command& command, GameOptions& options);
// --content alone, for the commands that read content without a game.
void addContentOption(Command& command, std::optional<std::filesystem::path>& content);

// Each adds its command.
void addPlayCommand(Parser& parser);
void addRunCommand(Parser& parser);
void addShellCommand(Parser& parser);
void addCheckCommand(Parser& parser);
void addSchemaCommand(Parser& parser);
void addServeCommand(Parser& parser);
void addSweepCommand(Parser& parser);

}  // namespace frost::app::cli
