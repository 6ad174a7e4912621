// The options that every command running the game shares.

#include "cli.h"
#include "content_location.h"

namespace frost::app::cli {

SessionOptions GameOptions::session() const {
    SessionOptions options;
    options.seed = seed;
    options.dataDir = dataDir;
    // Throws std::runtime_error when the folder holds no scenes/, so this belongs after parsing,
    // once `content` has been filled in.
    options.contentRoot = findContent(content);
    options.verbose = verbose;
    return options;
}

// The callback keeps a reference and writes through it while the command line is parsed, so
// `content` must outlive the parse. Without --content it is left as it was, and an unset one lets
// findContent try the variable next.
void addContentOption(CLI::App& command, std::optional<std::filesystem::path>& content) {
    command
        .add_option_function<std::string>(
            "--content", [&](const std::string& folder) { content = folder; },
            "the content folder (default: $FROSTLINE_CONTENT, else the one installed beside the program)")
        ->check(CLI::ExistingDirectory)
        ->type_name("DIR");
}

void addGameOptions(CLI::App& command, GameOptions& options) {
    command.add_option("--seed", options.seed, "seed of the random source (same seed, same run)")->type_name("N");
    // Without --data-dir the callback does not run. With it alone, expected(0, 1) lets the value
    // be missing, and the callback gets the default string in its place.
    command
        .add_option_function<std::string>(
            "--data-dir", [&](const std::string& value) { options.dataDir = value; },
            "keep progress in DIR (alone: the game's own data folder); default: a fresh store")
        ->expected(0, 1)
        ->default_str("")
        ->type_name("[DIR]");
    addContentOption(command, options.content);
    command.add_flag("--verbose", options.verbose, "echo every log line to stderr");
}

}  // namespace frost::app::cli
