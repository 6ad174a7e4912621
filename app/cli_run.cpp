// `frostline run`: scenario files as tests.

#include <iostream>
#include <memory>

#include "cli.h"
#include "scenario_runner.h"

namespace frost::app::cli {

void addRunCommand(CLI::App& app, Action& action) {
    struct RunCommand {
        GameOptions game;
        RunOptions run;
        std::string junit;
    };
    // Shared with the callbacks below, because the options are filled in by the parse, after this
    // function has returned.
    auto options = std::make_shared<RunCommand>();
    CLI::App* command = app.add_subcommand(
        "run", "run scenario files, each in a fresh world; exit 1 when one fails, 2 when one cannot be run");
    addGameOptions(*command, options->game);
    command->add_option("FILES", options->run.inputs, "scenario files, and folders to run every *.scn under")
        ->required();
    command->add_option("--junit", options->junit, "also write the results to FILE as JUnit XML")->type_name("FILE");
    command->add_flag("--json", options->run.json, "print one JSON object per scenario file and one for the summary");
    command->callback([&action, options] {
        action = [options] {
            // Made when the action runs, not when the command is registered: before the parse the
            // seed, folders and flags would still be defaults. It can throw if no content is
            // found.
            options->run.session = options->game.session();
            // Without --junit, run.junit keeps its default and is not set to an empty path.
            if (!options->junit.empty()) options->run.junit = options->junit;
            return runScenarios(options->run, std::cout, std::cerr);
        };
    });
}

}  // namespace frost::app::cli
