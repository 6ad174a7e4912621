// `frostline run`: scenario files as tests.

#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "scenario/scenario_runner.h"

namespace frost::app::cli {

// Declares the command's options and, once the line is parsed, turns them into RunOptions for
// runScenarios, whose result is the exit code. The options are shared with the action because it
// runs after this function has returned.
void addRunCommand(Parser& parser) {
    struct RunCommand {
        GameOptions game;
        RunOptions run;
        std::string junit;
    };
    auto options = std::make_shared<RunCommand>();
    Command& command = parser.command(
        "run", "run scenario files, each in a fresh world; exit 1 when one fails, 2 when one cannot be run");
    addGameOptions(command, options->game);
    command.arguments("FILES", options->run.inputs, "scenario files, and folders to run every *.scn under", true)
        .option("--junit", options->junit, "also write the results to FILE as JUnit XML", "FILE")
        .flag("--json", options->run.json, "print one JSON object per scenario file and one for the summary")
        .flag("--trace-state", options->run.traceState,
              "check the state a recording notes after each input (# state HASH), not only its expect state")
        .action([options] {
            // The session can be made only here: while the options are being declared, `game` is
            // not yet filled from the line.
            options->run.session = options->game.session();
            // Without --junit, `run.junit` keeps its initial value.
            if (!options->junit.empty()) options->run.junit = options->junit;
            return runScenarios(options->run, std::cout, std::cerr);
        });
}

}  // namespace frost::app::cli
