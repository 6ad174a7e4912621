// frostline: play the story, run scenario files, or type scenario commands.

#include <CLI/CLI.hpp>
#include <iostream>
#include <unistd.h>

#include "platform/content_error.h"
#include "free_play_autopilot.h"
#include "scenario.h"
#include "scenario_runner.h"
#include "session.h"
#include "story_autopilot.h"

#ifndef FROSTLINE_CONTENT_DIR
#define FROSTLINE_CONTENT_DIR "content"
#endif

namespace {

using frost::app::SessionOptions;

void addSessionOptions(CLI::App& command, SessionOptions& options, std::string& dataDir, bool& dataDirGiven) {
    command.add_option("--seed", options.seed, "seed of the random source (same seed, same run)");
    command
        .add_option_function<std::string>(
            "--data-dir",
            [&](const std::string& value) {
                dataDir = value;
                dataDirGiven = true;
            },
            "keep progress in DIR (alone: the game's own data folder); default: a fresh store")
        ->expected(0, 1)
        ->default_str("");
    command.add_option("--content", options.contentRoot, "the content folder")->check(CLI::ExistingDirectory);
    command.add_flag("--verbose", options.verbose, "echo every log line to stderr");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Frostline: the game logic of a frontier action game, run headless"};
    app.require_subcommand(1);
    SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    std::string dataDir;
    bool dataDirGiven = false;

    frost::app::AutopilotOptions autopilot;
    auto* play = app.add_subcommand("play", "play the story from the stored level to the game end");
    addSessionOptions(*play, options, dataDir, dataDirGiven);
    play->add_flag("--realtime", autopilot.realtime, "play in real time instead of as fast as possible");
    play->add_option("--die-at", autopilot.dieAtLevel, "fall out of the world once at this level (1 to 20)")
        ->check(CLI::Range(1, 20));
    bool freePlay = false;
    play->add_flag("--free", freePlay, "play free roam instead: die, pay for a revival, die again without the coins");

    frost::app::RunOptions runOptions;
    std::string junitFile;
    auto* run = app.add_subcommand(
        "run", "run scenario files, each in a fresh world; exit 1 when one fails, 2 when one cannot be run");
    addSessionOptions(*run, options, dataDir, dataDirGiven);
    run->add_option("FILES", runOptions.inputs, "scenario files, and folders to run every *.scn under")->required();
    run->add_option("--junit", junitFile, "also write the results to FILE as JUnit XML");

    auto* shell = app.add_subcommand("shell", "type scenario commands");
    addSessionOptions(*shell, options, dataDir, dataDirGiven);

    CLI11_PARSE(app, argc, argv);
    if (dataDirGiven) options.dataDir = dataDir;

    if (*run) {
        runOptions.session = options;
        if (!junitFile.empty()) runOptions.junit = junitFile;
        return frost::app::runScenarios(runOptions, std::cout, std::cerr);
    }
    try {
        frost::app::Session session(options);
        if (*play && freePlay)
            return frost::app::FreePlayAutopilot(session.world(), std::cout, std::cerr, autopilot.realtime).run();
        if (*play) {
            autopilot.seed = options.seed;
            return frost::app::StoryAutopilot(session.world(), std::cout, std::cerr, autopilot).run();
        }
        frost::app::Scenario scenario(session.world(), std::cout, &session.echo());
        return scenario.runShell(std::cin, ::isatty(STDIN_FILENO) != 0);
    } catch (const std::exception& e) {
        std::cerr << "frostline: " << e.what() << "\n";
        return 1;
    }
}
