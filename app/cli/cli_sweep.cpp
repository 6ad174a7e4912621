// `frostline sweep`: the story (or free play, or a scenario) once per seed,
// in parallel, and the spread across the runs.

#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "content/content_location.h"
#include "sweep/sweep_command.h"

namespace frost::app::cli {

void addSweepCommand(Parser& parser) {
    struct SweepCommand {
        SweepOptions sweep;
        std::optional<std::filesystem::path> content;
        std::string scenario;
        bool merge = false;
    };
    auto options = std::make_shared<SweepCommand>();
    Command& command = parser.command(
        "sweep", "play the story once per seed, in parallel, and report the spread; exit 1 when a run did not complete");
    command.option("--seeds", options->sweep.seeds, "the seeds A..B (both included), or one seed", "A..B",
                   seedRangeFault)
        .option("--jobs", options->sweep.jobs, 1, 4096, "runs at a time (default: one per core)", "N")
        .flag("--json", options->sweep.json, "print each run as a line of JSON as it finishes, then the summary's line")
        .flag("--merge", options->merge, "report the runs of the FILES (lines of sweep --json) instead of playing")
        .arguments("FILES", options->sweep.merge, "with --merge: the files of sweep --json lines", false)
        .flag("--free", options->sweep.play.freePlay, "play free roam instead of the story")
        .option("--die-at", options->sweep.play.dieAtLevel, 1, 20, "fall out of the world once at this level (1 to 20)",
                "LEVEL")
        .option("--scenario", options->scenario, "run this scenario file instead of the story", "FILE",
                [](const std::string& file) {
                    return std::filesystem::is_regular_file(file) ? std::string() : "no such file: " + file;
                })
        .flag("--offline", options->sweep.play.session.network.offline, "play with the simulated network down");
    addContentOption(command, options->content);
    command.action([options] {
        if (options->merge != !options->sweep.merge.empty())
            throw UsageError(options->merge ? "--merge needs the FILES to merge" : "FILES go with --merge");
        if (options->merge == !options->sweep.seeds.empty())
            throw UsageError("give either --seeds A..B to play, or --merge FILES to report");
        // Each says what every run plays; the runs would play one and drop the others without a word.
        if (options->sweep.play.freePlay + (options->sweep.play.dieAtLevel > 0) + !options->scenario.empty() > 1)
            throw UsageError("--free, --die-at and --scenario each say what to play: give one of them");
        if (!options->scenario.empty()) options->sweep.play.scenario = options->scenario;
        if (!options->merge) options->sweep.play.session.contentRoot = findContent(options->content);
        return runSweep(options->sweep, std::cout, std::cerr);
    });
}

}  // namespace frost::app::cli
