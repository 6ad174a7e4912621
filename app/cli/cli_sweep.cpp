// `frostline sweep`: the story (or free play, or a scenario) once per seed,
// in parallel, and the spread across the runs.

#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "cli/cli.h"
#include "content/content_location.h"
#include "content/version.h"
#include "sweep/sweep_command.h"

namespace frost::app::cli {

// Declares the options of three ways to work: play a range of seeds, merge the lines of earlier
// sweeps, or compare two of them. The parse checks each value alone; the action then refuses
// combinations that do not fit, moves the files to where the chosen way expects them, and calls
// runSweep. The order matters, as later checks rely on the files having been sorted out.
void addSweepCommand(Parser& parser) {
    struct SweepCommand {
        SweepOptions sweep;
        std::optional<std::filesystem::path> content;
        std::string scenario;
        bool merge = false;
        bool compare = false;
    };
    auto options = std::make_shared<SweepCommand>();
    Command& command = parser.command(
        "sweep",
        "play the story once per seed, in parallel, and report the spread; exit 1 when a run did not complete");
    // seedRangeFault runs during the parse, so a malformed range is refused before the action,
    // which reads the range again for --part.
    command
        .option("--seeds", options->sweep.seeds, "the seeds A..B (both included), or one seed", "A..B", seedRangeFault)
        .option("--part", options->sweep.part,
                "play only the K-th of N equal slices of the seeds (an array job's task), for --merge", "K/N",
                seedPartFault)
        .option("--jobs", options->sweep.jobs, 1, 4096, "runs at a time (default: one per core)", "N")
        .flag("--json", options->sweep.json,
              "print what it plays, then each run as a line of JSON as it finishes, then the summary's line")
        .option("--html", options->sweep.html, "also write the report (or comparison) as a page of charts here",
                "PAGE.html")
        .flag("--merge", options->merge, "report the runs of the FILES (lines of sweep --json) instead of playing")
        .flag("--allow-partial", options->sweep.allowPartial,
              "with --merge: report the runs there are when no file holds some seeds of the sweep, naming them")
        .flag("--compare", options->compare,
              "show what moved by level between two sweeps: FILES are the --json lines before and after")
        .arguments("FILES", options->sweep.merge, "with --merge: the files of sweep --json lines; with --compare: two",
                   false)
        .flag("--free", options->sweep.play.freePlay, "play free roam instead of the story")
        .option("--die-at", options->sweep.play.dieAtLevel, 1, 20, "fall out of the world once at this level (1 to 20)",
                "LEVEL")
        .option("--scenario", options->scenario, "run this scenario file instead of the story", "FILE",
                [](const std::string& file) {
                    // A folder of that name is refused too, since only a regular file passes.
                    return std::filesystem::is_regular_file(file) ? std::string() : "no such file: " + file;
                })
        .flag("--offline", options->sweep.play.session.network.offline, "play with the simulated network down");
    addContentOption(command, options->content);
    command.action([options] {
        SweepOptions& sweep = options->sweep;
        if (options->merge && options->compare) throw UsageError("give --merge or --compare, not both");
        // FILES land in `sweep.merge` whichever flag is given, so for a comparison they are moved
        // over to `sweep.compare`.
        if (options->compare) {
            if (sweep.merge.size() != 2)
                throw UsageError("--compare needs two FILES: the sweep before and the sweep after");
            sweep.compare = std::move(sweep.merge);
            // A moved-from vector may hold anything; clearing it makes sure that the compared
            // files do not count as files to merge as well.
            sweep.merge.clear();
        } else if (options->merge != !sweep.merge.empty()) {
            // --merge and FILES must come together. The condition holds when just one of them is
            // there, and the flag tells which message fits.
            throw UsageError(options->merge ? "--merge needs the FILES to merge" : "FILES go with --merge");
        }
        // Playing and reporting exclude each other, and one of them is needed. Both sides are
        // equal when seeds are given along with --merge or --compare (true and true) or when there
        // are neither (false and false), and both cases are refused.
        if ((options->merge || options->compare) == !sweep.seeds.empty())
            throw UsageError(
                "give either --seeds A..B to play, or --merge FILES to report, or --compare OLD NEW to compare");
        if (!sweep.part.empty() && sweep.seeds.empty()) throw UsageError("--part goes with --seeds");
        if (!sweep.part.empty()) {
            try {
                // The slice is worked out only to see whether it can be, and the result is
                // dropped: a part that does not fit its range is then told as a usage error before
                // anything is played.
                sliceOf(readSeedRange(sweep.seeds), readSeedPart(sweep.part));
            } catch (const std::invalid_argument& e) {
                throw UsageError(e.what());
            }
        }
        // Comes after the checks of --part, which allow it only with seeds and so never with
        // --merge.
        if (sweep.allowPartial && !options->merge) throw UsageError("--allow-partial goes with --merge");
        if (options->compare && sweep.json) throw UsageError("--json goes with --seeds or --merge, not --compare");
        // Each says what every run plays; the runs would play one and drop the others without a word.
        if (options->sweep.play.freePlay + (options->sweep.play.dieAtLevel > 0) + !options->scenario.empty() > 1)
            throw UsageError("--free, --die-at and --scenario each say what to play: give one of them");
        // Copied only when named, so that without --scenario the play options keep their initial
        // value.
        if (!options->scenario.empty()) sweep.play.scenario = options->scenario;
        // Only playing needs the content. Merging and comparing work from files, and so do not
        // fail where no content can be found.
        if (!sweep.seeds.empty()) {
            sweep.play.session.contentRoot = findContent(options->content);
            sweep.contentIdentity = contentIdentity(sweep.play.session.contentRoot);
        }
        // Looks at the error stream, not the output, so progress can still show while the results
        // are piped into a file.
        sweep.progress = ::isatty(STDERR_FILENO) == 1;
        return runSweep(sweep, std::cout, std::cerr);
    });
}

}  // namespace frost::app::cli
