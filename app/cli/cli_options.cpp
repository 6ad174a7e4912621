// The options that every command running the game shares.

#include "cli/cli.h"
#include "content/content_location.h"

namespace frost::app::cli {

// Called once the line is parsed, since it copies the fields as they stand then.
SessionOptions GameOptions::session() const {
    SessionOptions options;
    options.seed = seed;
    options.dataDir = dataDir;
    // Must be settled before the parsed content is set up below, which reads from this root.
    options.contentRoot = findContent(content);
    // Each file is parsed once for all the worlds a command makes (a run of
    // many scenario files), as the first of them asks for it.
    options.parsedContent = ParsedContent::read(options.contentRoot, ParsedContent::When::WhenAsked);
    options.verbose = verbose;
    options.network = networkOptions;
    // Set after the whole of networkOptions has been copied, which would otherwise overwrite it.
    // Only the text "live" turns it on; the choice declared in addGameOptions limits the text to
    // that and "simulated".
    options.network.live = network == "live";
    return options;
}

void addContentOption(Command& command, std::optional<std::filesystem::path>& content) {
    command.existingFolder(
        "--content", content,
        "the content folder (default: $FROSTLINE_CONTENT, else the one installed beside the program)");
}

// The parser keeps references to the fields of options, so options must outlive the parse. A field
// whose option is not given keeps the default from GameOptions, such as seed 1.
void addGameOptions(Command& command, GameOptions& options) {
    command.option("--seed", options.seed, "seed of the random source (same seed, same run)", "N")
        .optionalValue("--data-dir", options.dataDir,
                       "keep progress in DIR (alone: the game's own data folder); default: a fresh store", "[DIR]")
        .flag("--verbose", options.verbose, "echo every log line to stderr")
        .choice("--network", options.network, {"simulated", "live"},
                "simulated (the default) or live: the system's reachability and real ICMP probes")
        .flag("--offline", options.networkOptions.offline, "play with the simulated network down")
        .option("--promo-server", options.networkOptions.liveWeb,
                "fetch the promotion files and pictures from this http or https server instead of content/web", "URL",
                [](const std::string& url) {
                    // An empty text accepts the value and any other text is the reason for
                    // refusal. Only the start is looked at, so a bare host name is refused.
                    return url.starts_with("http://") || url.starts_with("https://")
                               ? std::string()
                               : std::string("an http or https address");
                });
    addContentOption(command, options.content);
}

}  // namespace frost::app::cli
