// `frostline play`: the story (or free play) through the autopilots.

#include <unistd.h>

#include <iostream>
#include <memory>

#include "cli.h"
#include "free_play_autopilot.h"
#include "interrupt.h"
#include "story_autopilot.h"

namespace frost::app::cli {
namespace {

struct PlayOptions {
    GameOptions game;
    AutopilotOptions autopilot;
    bool freePlay = false;
};

int play(PlayOptions& options) {
    // --seed is parsed into the game's options alone, so it is copied here for the autopilot to
    // use the same number.
    options.autopilot.seed = options.game.seed;
    // Progress is shown only when standard output is a terminal, which keeps it out of pipes and
    // files.
    options.autopilot.report.progress = ::isatty(STDOUT_FILENO) != 0;
    Session session(options.game.session());
    // From here on Ctrl-C and SIGTERM stop after the frame: the summary so
    // far, the stores as that frame left them.
    catchInterrupts();
    // Free play is handed only the pace and the report options, so --die-at has no effect on it;
    // the seed still reaches the game through the session.
    if (options.freePlay)
        return FreePlayAutopilot(session.world(), std::cout, std::cerr, options.autopilot.realtime,
                                 options.autopilot.report)
            .run();
    return StoryAutopilot(session.world(), std::cout, std::cerr, options.autopilot).run();
}

}  // namespace

void addPlayCommand(CLI::App& app, Action& action) {
    // CLI11 writes into these options after this function has returned, so they are shared: the
    // callbacks hold a copy of the pointer and keep them alive until the action has run.
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = app.add_subcommand("play", "play the story from the stored level to the game end");
    addGameOptions(*command, options->game);
    command->add_flag("--realtime", options->autopilot.realtime, "play in real time instead of as fast as possible");
    command->add_option("--die-at", options->autopilot.dieAtLevel, "fall out of the world once at this level (1 to 20)")
        ->check(CLI::Range(1, 20))
        ->type_name("LEVEL");
    command->add_flag("--free", options->freePlay,
                      "play free roam instead: die, pay for a revival, die again without the coins");
    command->add_flag("--json", options->autopilot.report.json,
                      "print one JSON object per level (or event) and one for the summary");
    command->add_flag("--quiet", options->autopilot.report.quiet, "print only the summary");
    // Parsing only stores the action, and the caller runs it later. `action` is held by reference
    // and must outlive the parse.
    command->callback([&action, options] { action = [options] { return play(*options); }; });
}

}  // namespace frost::app::cli
